// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/page_painter.h"

#include "io/image_io.h"
#include "io/image_writer.h"
#include "io/native_path.h"
#include "io/photo_prefetch.h"
#include "model/page_size.h"
#include "render/cell_painter.h"

#include <QCoreApplication>
#include <QPaintEngine>

#include <cmath>

namespace tessaly {

namespace {

constexpr QPainter::RenderHints kQuality =
    QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing;

class FileSource : public PhotoSource {
public:
    FileSource(qint64 budgetBytes, int photosAhead)
        : budget(budgetBytes)
        , ahead(photosAhead) {}
    void prepare(std::vector<Request> requests) override {
        std::vector<PhotoPrefetch::Request> files;
        files.reserve(requests.size());
        for (const Request& r : requests)
            files.push_back({r.path, r.minSize, r.window, r.finish});
        workingCopies = std::move(requests);
        prefetch = std::make_unique<PhotoPrefetch>(std::move(files), 0, ahead, budget);
    }
    QImage take(size_t i) override {
        QImage photo = prefetch ? prefetch->take(i) : QImage();
        // A decode that fails after the working copy was made still shows the working copy;
        // a stand-in shows nothing, so the cell stays blank.
        if (photo.isNull() && i < workingCopies.size() && workingCopies[i].workingCopy &&
            !isHeaderOnlyStandIn(*workingCopies[i].workingCopy))
            return *workingCopies[i].workingCopy;
        return photo;
    }

private:
    qint64 budget = 0;
    int ahead = 0;
    std::vector<Request> workingCopies;
    std::unique_ptr<PhotoPrefetch> prefetch;
};

class WorkingCopySource : public PhotoSource {
public:
    void prepare(std::vector<Request> r) override { requests = std::move(r); }
    QImage take(size_t i) override {
        return i < requests.size() && requests[i].workingCopy ? *requests[i].workingCopy : QImage();
    }

private:
    std::vector<Request> requests;
};

void fillTiled(QPainter& g, const QImage& pattern, const QRectF& area, double scaleX, double scaleY) {
    QBrush brush(pattern);
    brush.setTransform(QTransform::fromScale(scaleX, scaleY) * QTransform::fromTranslate(area.x(), area.y()));
    g.fillRect(area, brush);
}

// The drawing context of a pass over the document's current style.
CellDrawContext passContext(const CollageDocument& d, double scaleX, double scaleY, QPointF origin) {
    CellDrawContext ctx;
    ctx.frameOn = d.borderEnabled;
    ctx.shadowOn = d.shadowEnabled;
    ctx.frameWidth = d.drawsFrames() ? d.borderWidth : 0;
    ctx.shadowDx = d.shadowOffsetX;
    ctx.shadowDy = d.shadowOffsetY;
    ctx.smartFraming = d.smartFraming;
    ctx.scaleX = scaleX;
    ctx.scaleY = scaleY;
    ctx.originX = int(origin.x());
    ctx.originY = int(origin.y());
    return ctx;
}

// The size a cell's whole photo is drawn at, to decode no smaller.
QSize drawnSizeOf(const Cell& c, const CellDrawContext& ctx) {
    const QSizeF e = fullSizeDrawExtent(c, ctx);
    // Decoders never go beyond the photo's own size; the cap keeps the int in range.
    const auto side = [](double v) { return int(std::min(std::ceil(v), double(kMaxPageSide) * 64)); };
    return QSize(side(e.width()), side(e.height()));
}

std::optional<AxisPlacement> clippedPlacement(const Cell& c, const CellDrawContext& ctx,
                                              const QTransform& target, const QRectF& visible) {
    std::optional<AxisPlacement> p = axisPlacement(c, ctx, target);
    if (p && !visible.isEmpty()) p->clip &= visible;
    return p;
}

// The part of the photo that shows on the page, in fractions of the upright photo; invalid
// when none does.
QRectF shownWindow(const AxisPlacement& p) {
    const QRectF whole = p.photoOnPage;
    const QRectF shows = whole.intersected(p.clip);
    if (shows.isEmpty()) return {};
    return QRectF((shows.left() - whole.left()) / whole.width(), (shows.top() - whole.top()) / whole.height(),
                  shows.width() / whole.width(), shows.height() / whole.height());
}

} // namespace

CellDrawContext pagePassContext(const CollageDocument& d, const PagePass& pass) {
    return passContext(d, double(pass.page.width()) / d.clientWidth,
                       double(pass.page.height()) / d.clientHeight, pass.origin);
}

std::vector<PhotoSource::Request> photoRequests(const CellList& cells, const CellDrawContext& ctx,
                                                const QTransform& target, const QRectF& visible,
                                                const FramingFromPhoto& frameFromPhoto) {
    std::vector<PhotoSource::Request> requests;
    requests.reserve(cells.size());
    for (const Cell& c : cells) {
        PhotoSource::Request r{c.path, QSize(), &c.image, std::nullopt, QRectF(), nullptr};
        if (!c.image.isNull() && !drawsPhoto(c, ctx)) {
            // Read at the smallest size only to learn that it can be read; nothing is drawn.
            r.minSize = QSize(1, 1);
        } else if (!c.image.isNull()) {
            r.minSize = drawnSizeOf(c, ctx);
            // A cell that does not turn is drawn into its page pixels by the worker that
            // decoded it; the painter only copies them. Only the part inside the cell and on
            // the page is read and drawn, so a cell far larger than the page costs what shows.
            r.placement = clippedPlacement(c, ctx, target, visible);
            if (r.placement && frameFromPhoto && ctx.smartFraming && c.awaitingFocus) {
                // Decoded whole, looked at, framed, and then drawn from the part that shows: the
                // same page pixels as if that part alone had been decoded.
                r.window = QRectF(0, 0, 1, 1);
                r.finish = [c, ctx, target, visible, frameFromPhoto](const QImage& photo,
                                                                     const QRectF& area) {
                    const Cell framed = frameFromPhoto(c, photo);
                    const std::optional<AxisPlacement> p = clippedPlacement(framed, ctx, target, visible);
                    if (!p) return photo;
                    const QRectF window = shownWindow(*p);
                    const std::optional<DecodedPart> part =
                        window.isValid() ? windowOfWhole(c.path, drawnSizeOf(framed, ctx), window, photo)
                                         : std::nullopt;
                    if (!part) return placeOnPage(photo, placementOfPart(*p, area));
                    // The part borrows the decode's memory: never handed on as it is.
                    const QImage placed = placeOnPage(part->image, placementOfPart(*p, part->area));
                    return isPlacedOnPage(placed) ? placed : part->image.copy();
                };
            } else if (r.placement) {
                r.window = shownWindow(*r.placement);
                r.finish = [p = *r.placement](const QImage& photo, const QRectF& area) {
                    return placeOnPage(photo, placementOfPart(p, area));
                };
            }
        }
        requests.push_back(std::move(r));
    }
    return requests;
}

void warnIfUnread(const Cell& c, const QImage& photo, const PagePass& pass, QStringList& warned) {
    const bool unread = !c.image.isNull() && (photo.isNull() || isHeaderOnlyStandIn(photo));
    if (unread && isHeaderOnlyStandIn(c.image) && pass.warnings && !warned.contains(c.path)) {
        warned.push_back(c.path);
        pass.warnings->push_back(
            QStringLiteral("cannot read \"%1\"; its cell stays blank").arg(displayPath(c.path)));
        if (pass.unread) pass.unread->push_back(c.path);
    }
}

std::unique_ptr<PhotoSource> filePhotoSource(qint64 budgetBytes, int ahead) {
    return std::make_unique<FileSource>(budgetBytes, ahead);
}

std::unique_ptr<PhotoSource> workingCopySource() {
    return std::make_unique<WorkingCopySource>();
}

bool drawPageBackground(QPainter& g, const CollageDocument& d, QRectF area, double patternScaleX,
                        double patternScaleY, const QImage& pattern, const QImage& stretched) {
    if (d.backgroundImagePath.isEmpty()) {
        g.fillRect(area, QColor::fromRgba(d.backgroundColor));
        return true;
    }
    g.fillRect(area, Qt::white);
    if (d.backgroundTiled) {
        const QImage tile = pattern.isNull() ? decodeImage(d.backgroundImagePath) : pattern;
        if (tile.isNull()) return false;
        fillTiled(g, tile, area, patternScaleX, patternScaleY);
        return true;
    }
    // Decoded no larger than needed: a JPEG scales down while it decodes.
    const QImage picture =
        stretched.isNull() ? decodeImageAtLeast(d.backgroundImagePath, area.size().toSize()) : stretched;
    if (!picture.isNull()) g.drawImage(area, picture, QRectF(picture.rect()));
    return !picture.isNull();
}

void drawTextItems(QPainter& g, const CollageDocument& d, const QRect& clip, int offsetX, int offsetY,
                   double scaleX, double scaleY) {
    const CaptionList* texts = d.textsOf(d.style);
    if (!texts) return;
    TextDrawContext ctx;
    ctx.backgroundEnabled = d.textBackgroundEnabled;
    ctx.shadowEnabled = d.textShadowEnabled;
    ctx.clip = clip;
    ctx.page = QSizeF(d.clientWidth, d.clientHeight);
    for (const Caption& t : *texts)
        drawTextItem(g, t, ctx, offsetX, offsetY, scaleX, scaleY);
}

bool paintPage(QPainter& g, const CollageDocument& d, const PagePass& pass, PhotoSource& photos) {
    g.save();
    g.setRenderHints(kQuality);
    const QRectF area(pass.origin, QSizeF(pass.page));
    const QSize natural = pass.pagePixels.isEmpty() ? pass.page : pass.pagePixels;
    const double patternScaleX = double(pass.page.width()) / std::max(natural.width(), 1);
    const double patternScaleY = double(pass.page.height()) / std::max(natural.height(), 1);
    if (d.transparent) {
        if (pass.transparentAsWhite) {
            g.fillRect(area, Qt::white);
        } else if (g.paintEngine() && g.paintEngine()->hasFeature(QPaintEngine::PorterDuff)) {
            // A PDF page cannot be cleared, nor need it be: nothing lies under it.
            g.setCompositionMode(QPainter::CompositionMode_Source);
            g.fillRect(area, Qt::transparent);
            g.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
    } else if (!drawPageBackground(g, d, area, patternScaleX, patternScaleY, QImage(), QImage()) &&
               pass.warnings) {
        pass.warnings->push_back(QStringLiteral("cannot read the background picture \"%1\"")
                                     .arg(displayPath(d.backgroundImagePath)));
    }

    // A collage never laid out has no scale to draw its cells and captions with.
    if (d.clientWidth <= 0 || d.clientHeight <= 0) {
        g.restore();
        return !pass.cancelled();
    }
    const CellDrawContext ctx = pagePassContext(d, pass);
    const CellList* cells = d.currentCells();
    const int total = cells ? int(cells->size()) : 0;
    if (cells) {
        photos.prepare(
            photoRequests(*cells, ctx, g.transform(), g.transform().mapRect(area), pass.frameFromPhoto));
        QStringList warnedPaths;
        if (pass.shadowsFirst)
            for (const Cell& c : *cells)
                drawCellShadow(g, c, ctx, d.shadowColor);
        for (int i = 0; i < total; ++i) {
            if (pass.cancelled()) {
                g.restore();
                return false;
            }
            const Cell& c = (*cells)[i];
            const QImage photo = photos.take(size_t(i));
            warnIfUnread(c, photo, pass, warnedPaths);
            if (!pass.shadowsFirst) drawCellShadow(g, c, ctx, d.shadowColor);
            drawCellFullSize(g, c, ctx, d.borderColor, photo);
            if (pass.progress) pass.progress(i + 1, total);
        }
    }
    const QRect clip = area.toAlignedRect();
    drawTextItems(g, d, clip, int(pass.origin.x()), int(pass.origin.y()), ctx.scaleX, ctx.scaleY);
    g.restore();
    return !pass.cancelled();
}

std::optional<QImage> renderPage(const CollageDocument& d, QSize page, QString* error, PagePass pass) {
    const QString sizeError = pageSizeError(page.width(), page.height());
    if (!sizeError.isEmpty()) {
        if (error) *error = sizeError;
        return std::nullopt;
    }
    if (d.clientWidth <= 0 || d.clientHeight <= 0) {
        if (error) *error = QCoreApplication::translate("Export", "The collage has no size to draw from.");
        return std::nullopt;
    }
    // An opaque page needs no alpha: the encoders take it as it is, with nothing to flatten.
    const bool opaque = !d.transparent || pass.transparentAsWhite;
    QImage out(page, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) {
        if (error)
            *error = QCoreApplication::translate("Export", "Not enough memory for a page of %1 x %2.")
                         .arg(page.width())
                         .arg(page.height());
        return std::nullopt;
    }
    out.fill(opaque ? Qt::white : Qt::transparent);
    QPainter g(&out);
    pass.page = page;
    pass.origin = QPointF(0, 0);
    const std::unique_ptr<PhotoSource> photos = filePhotoSource();
    const bool done = paintPage(g, d, pass, *photos);
    g.end();
    if (!done) {
        if (error) *error = QCoreApplication::translate("Export", "The export was cancelled.");
        return std::nullopt;
    }
    return out;
}

} // namespace tessaly
