/*
 * Draws a collage canvas in two passes that share drawBackground: a screen pass at the client
 * size, built from the canvas's caches or from its gesture snapshots, and a full-size pass at the
 * page's pixel size. The full-size pass checks the page size, allocates the page, then draws the
 * background. It then draws each cell with a photo decoded through a prefetcher at the size the
 * cell lands at, and finally the text items, scaled by the page-to-client ratio. renderToFile runs
 * the full-size pass and passes the page to the image writer, adding any warnings to the result.
 */
#include "render/renderer.h"

#include "io/image_io.h"
#include "io/image_writer.h"
#include "io/native_path.h"
#include "io/photo_prefetch.h"
#include "model/page_size.h"
#include "session/canvas.h"

#include <cmath>

namespace tessaly {

namespace {

constexpr QPainter::RenderHints kQuality =
    QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing;

bool isFreeStyle(const Canvas& c) {
    return c.doc.style == CollageStyle::Free;
}

// The drawing context of a pass over the current style.
CellDrawContext passContext(const Canvas& canvas, double scaleX, double scaleY) {
    CellDrawContext ctx = canvas.drawContext();
    // Only the Free style draws frames, so every other style gets a frame width of 0.
    ctx.frameWidth = isFreeStyle(canvas) ? canvas.doc.borderWidth : 0;
    ctx.shadowDx = canvas.doc.shadowOffsetX;
    ctx.shadowDy = canvas.doc.shadowOffsetY;
    ctx.scaleX = scaleX;
    ctx.scaleY = scaleY;
    // Both passes draw from the page's own origin; the client-to-page mapping lies only in the
    // scales.
    ctx.originX = ctx.originY = 0;
    return ctx;
}

void fillTiled(QPainter& g, const QImage& pattern, const QRectF& area, double scaleX, double scaleY) {
    QBrush brush(pattern);
    // The brush transform scales the tiles, not the area: at a scale of 0.25 each tile shows a
    // quarter of its size, so the same number of repeats fits the client as fits the page.
    brush.setTransform(QTransform::fromScale(scaleX, scaleY));
    g.fillRect(area, brush);
}

void drawScreenCell(QPainter& g, const Canvas& canvas, const CellDrawContext& ctx, const CImgRect& c) {
    c.drawShadow(g, ctx, canvas.doc.shadowColor);
    // The frame goes between the shadow and the photo, so the photo is painted over the frame's
    // inner side.
    if (isFreeStyle(canvas)) c.drawFrame(g, ctx, canvas.doc.borderColor);
    c.drawOnScreen(g, ctx);
}

} // namespace

bool drawBackground(QPainter& g, const Canvas& canvas, QSize target, bool screen) {
    const QRectF area(QPointF(0, 0), QSizeF(target));
    if (canvas.doc.transparent) {
        if (screen) {
            g.fillRect(area, QColor::fromRgba(kTransparentScreenGrey));
        } else {
            g.save();
            // Source composition writes the transparent pixels instead of blending them, which
            // would leave the target unchanged. save/restore gives later drawing the normal
            // blending back.
            g.setCompositionMode(QPainter::CompositionMode_Source);
            g.fillRect(area, Qt::transparent);
            g.restore();
        }
        return true;
    }
    if (canvas.doc.backgroundImagePath.isEmpty()) {
        g.fillRect(area, QColor::fromRgba(canvas.doc.backgroundColor));
        return true;
    }
    // A file gets white under its picture, so any part the picture fails to cover is white rather
    // than transparent.
    if (!screen) g.fillRect(area, Qt::white);
    if (canvas.doc.backgroundTiled) {
        // The canvas's decoded pattern is used when it has one; otherwise the file is decoded
        // again on each call.
        const QImage pattern = canvas.backgroundPattern.isNull() ? decodeImage(canvas.doc.backgroundImagePath)
                                                                 : canvas.backgroundPattern;
        if (pattern.isNull()) return false;
        // The screen shows the pattern as the page will have it: tiled at the page's pixel
        // size, then scaled down to the client.
        double sx = 1, sy = 1;
        if (screen) {
            const QSize page = canvas.getPageSize();
            // A page with no size keeps both scales at 1 instead of dividing by zero.
            if (page.width() > 0 && page.height() > 0) {
                // For example, a client 800 wide over a page 3200 wide gives sx = 0.25.
                sx = double(target.width()) / page.width();
                sy = double(target.height()) / page.height();
            }
        }
        fillTiled(g, pattern, area, sx, sy);
        return true;
    }
    if (screen) {
        // On screen only the cache is drawn and nothing is decoded; without a cache the area keeps
        // what was under it and the call reports false.
        if (!canvas.backgroundCache.isNull()) g.drawImage(area, canvas.backgroundCache);
        return !canvas.backgroundCache.isNull();
    }
    // Decoded no larger than needed: a JPEG scales down while it decodes.
    const QImage picture = decodeImageAtLeast(canvas.doc.backgroundImagePath, target);
    // The whole picture is stretched to the area, whatever its aspect.
    if (!picture.isNull()) g.drawImage(area, picture, QRectF(picture.rect()));
    return !picture.isNull();
}

void paintScreen(QPainter& g, const Canvas& canvas) {
    g.setRenderHints(kQuality);
    const CellDrawContext ctx = passContext(canvas, 1.0, 1.0);
    const CellList* cells = canvas.doc.currentCells();

    // During a drag only the selected cell is drawn live, between the layer under it and the layer
    // over it. An index outside the current cells draws just the two layers.
    if (canvas.dragSnapshotActive) {
        g.drawImage(QPointF(0, 0), canvas.snapshotBelow);
        if (cells && canvas.selectedIndex >= 0 && canvas.selectedIndex < int(cells->size())) {
            const CImgRect& c = (*cells)[canvas.selectedIndex];
            // In a grid the live cell gets only its picture; its shadow already lies in the lower
            // layer.
            if (canvas.doc.style == CollageStyle::Grid)
                c.drawOnScreen(g, ctx);
            else
                drawScreenCell(g, canvas, ctx, c);
        }
        g.drawImage(QPointF(0, 0), canvas.snapshotAbove);
        return;
    }
    // A fixed bound that serves as the text clip on screen.
    const QRect screenClip(0, 0, 5000, 5000);
    // The lower snapshot already holds the background and every cell, so only the text is drawn
    // over it.
    if (canvas.textSnapshotActive) {
        g.drawImage(QPointF(0, 0), canvas.snapshotBelow);
        drawTextItems(g, canvas, screenClip);
        return;
    }

    drawBackground(g, canvas, QSize(canvas.doc.clientWidth, canvas.doc.clientHeight), true);
    if (cells)
        for (const auto& c : *cells)
            drawScreenCell(g, canvas, ctx, c);
    drawTextItems(g, canvas, screenClip);
}

void drawTextItems(QPainter& g, const Canvas& canvas, const QRect& clip, int offsetX, int offsetY,
                   double scaleX, double scaleY) {
    const TextList* texts = canvas.doc.textsOf(canvas.doc.style);
    if (!texts) return;
    const TextDrawContext ctx = canvas.textContext(clip);
    for (const auto& t : *texts)
        drawTextItem(g, t, ctx, offsetX, offsetY, scaleX, scaleY);
}

QImage renderScreen(const Canvas& canvas) {
    // Both sides are held at 1 or more, so an empty client still gives a non-null image.
    QImage image(std::max(canvas.doc.clientWidth, 1), std::max(canvas.doc.clientHeight, 1),
                 QImage::Format_ARGB32_Premultiplied);
    // The new image's memory is not cleared, so it is filled before painting.
    image.fill(Qt::transparent);
    QPainter g(&image);
    paintScreen(g, canvas);
    g.end();
    return image;
}

std::optional<QImage> renderPage(const Canvas& canvas, QString* error, const RenderProgress& progress,
                                 QStringList* warnings) {
    const QSize page = canvas.getPageSize();
    const QString sizeError = pageSizeError(page.width(), page.height());
    if (!sizeError.isEmpty()) {
        if (error) *error = sizeError;
        return std::nullopt;
    }
    // The client size is the divisor of the page scales below; zero would divide by zero.
    if (canvas.doc.clientWidth <= 0 || canvas.doc.clientHeight <= 0) {
        if (error) *error = QStringLiteral("The collage has no size to draw from.");
        return std::nullopt;
    }
    QImage out(page, QImage::Format_ARGB32_Premultiplied);
    // A QImage whose memory cannot be allocated is null.
    if (out.isNull()) {
        if (error)
            *error = QStringLiteral("Not enough memory for a page of %1 x %2.")
                         .arg(page.width())
                         .arg(page.height());
        return std::nullopt;
    }
    out.fill(Qt::transparent);

    QPainter g(&out);
    g.setRenderHints(kQuality);
    // An unreadable background only adds a warning; the page is still drawn.
    if (!drawBackground(g, canvas, page, false) && warnings)
        warnings->push_back(QStringLiteral("cannot read the background picture \"%1\"")
                                .arg(displayPath(canvas.doc.backgroundImagePath)));

    // For example, a client of 800 x 600 and a page of 3200 x 2400 give scales of 4.0 and 4.0.
    const CellDrawContext ctx = passContext(canvas, double(page.width()) / canvas.doc.clientWidth,
                                            double(page.height()) / canvas.doc.clientHeight);
    const CellList* cells = canvas.doc.currentCells();
    const int total = cells ? int(cells->size()) : 0;
    if (cells) {
        std::vector<PhotoPrefetch::Request> requests;
        requests.reserve(cells->size());
        for (const auto& c : *cells) {
            QSize need;
            // Only a cell that already shows a picture asks for a size; the others pass an empty
            // QSize.
            if (!c.image.isNull()) {
                const QSizeF e = c.fullSizeDrawExtent(ctx);
                // Rounding up keeps the decode from ever being smaller than what is drawn: an
                // extent of 1234.2 asks for 1235.
                need = QSize(int(std::ceil(e.width())), int(std::ceil(e.height())));
            }
            requests.push_back({c.path, need});
        }
        // The requests are in cell order, so take(i) returns the photo of cell i.
        PhotoPrefetch prefetch(std::move(requests));
        for (int i = 0; i < total; ++i) {
            const CImgRect& c = (*cells)[i];
            const QImage photo = prefetch.take(size_t(i));
            // The cells are drawn in list order, shadow first, so later cells cover earlier ones.
            // Progress is reported after each cell as i + 1 of total.
            c.drawShadow(g, ctx, canvas.doc.shadowColor);
            c.drawFullSize(g, ctx, canvas.doc.borderColor, photo);
            if (progress) progress(i + 1, total);
        }
    }
    // The text is clipped to the page and uses the cells' scales, so captions keep their place
    // relative to the photos.
    drawTextItems(g, canvas, QRect(QPoint(0, 0), page), 0, 0, ctx.scaleX, ctx.scaleY);
    g.end();
    return out;
}

SaveResult renderToFile(const Canvas& canvas, const QString& path, const QString& format,
                        const RenderProgress& progress) {
    // The format is checked before rendering, so an unusable format costs no full-size page.
    if (!isWritableFormat(format))
        return SaveResult::failure(QStringLiteral("There is no encoder for the format \"%1\".").arg(format));
    QString error;
    QStringList warnings;
    const std::optional<QImage> page = renderPage(canvas, &error, progress, &warnings);
    if (!page) return SaveResult::failure(error);
    SaveResult result = writeImageFile(*page, path, format);
    // Warnings from the render replace whatever warnings the write result carried.
    result.warnings = warnings;
    return result;
}

} // namespace tessaly
