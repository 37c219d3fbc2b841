// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/banded_page.h"

#include "io/bmp_writer.h"
#include "io/image_io.h"
#include "io/image_writer.h"
#include "io/jpeg_writer.h"
#include "io/native_path.h"
#include "io/png_writer.h"
#include "io/tiff_writer.h"
#include "model/page_size.h"
#include "render/band_pipeline.h"
#include "render/cell_painter.h"
#include "render/pixel_pool.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace tessaly {

namespace {

// Target size of one band: 8 MiB of 4-byte pixels.
constexpr qint64 kBandBytes = qint64(8) << 20;
// Decodes in flight and photos decoded ahead of the bands: a poster's memory stays bounded by
// the band, the photos of the bands being drawn and this.
constexpr qint64 kBandedDecodeBudget = qint64(256) << 20;
// The bands wait for a whole row of photos at once and then encode for a while: the workers
// decode the next rows meanwhile, as far as the budget allows.
constexpr int kBandedAhead = 24;

// The page pixels a cell can touch: the cell with its frame and shadow, turned, with a margin
// for anti-aliasing.
QRect cellBounds(const Cell& c, const CellDrawContext& ctx) {
    // How far a cell can paint past its rectangle: the frame, both shadow offsets and 4 extra
    // pixels. After turning, the aligned rectangle is widened by 2 pixels more.
    const double reach = ctx.frameWidth + std::abs(ctx.shadowDx) + std::abs(ctx.shadowDy) + 4;
    const QRectF r = c.rect().adjusted(-reach, -reach, reach, reach);
    return c.cellTransform(ctx.pageTransform()).mapRect(r).toAlignedRect().adjusted(-2, -2, 2, 2);
}

// Adapts writers whose start() signatures differ to the one BandEncoder interface.
template <typename Writer> class EncoderOf : public BandEncoder {
public:
    template <typename... Args>
    explicit EncoderOf(Args&&... args)
        : writer(std::forward<Args>(args)...) {}
    bool start(int width, int height, bool alpha) override {
        // The JPEG and BMP writers take no alpha flag. If asked for alpha, start() refuses rather
        // than dropping it silently.
        if constexpr (std::is_same_v<Writer, JpegWriter> || std::is_same_v<Writer, BmpWriter>)
            return !alpha && writer.start(width, height);
        else
            return writer.start(width, height, alpha);
    }
    bool writeRows(const QImage& band) override { return writer.writeRows(band); }
    bool finish() override { return writer.finish(); }
    QString errorString() const override { return writer.errorString(); }

private:
    Writer writer;
};

// GIF and PDF get no encoder. renderInBands rejects them through isBandedFormat before this is
// called, so the null is never dereferenced.
std::unique_ptr<BandEncoder> encoderFor(ImageFormat format, QIODevice& device, int jpegQuality) {
    switch (format) {
    case ImageFormat::Jpeg:
        // Quality is forced into 1..100 whatever the pass carries.
        return std::make_unique<EncoderOf<JpegWriter>>(device, std::clamp(jpegQuality, 1, 100));
    case ImageFormat::Png:
        return std::make_unique<EncoderOf<PngWriter>>(device);
    case ImageFormat::Tiff:
        return std::make_unique<EncoderOf<TiffWriter>>(device);
    case ImageFormat::Bmp:
        return std::make_unique<EncoderOf<BmpWriter>>(device);
    case ImageFormat::Gif:
    case ImageFormat::Pdf:
        break;
    }
    return nullptr;
}

} // namespace

bool isBandedFormat(ImageFormat format) {
    return format == ImageFormat::Jpeg || format == ImageFormat::Png || format == ImageFormat::Tiff ||
           format == ImageFormat::Bmp;
}

Result renderJpegInBands(const CollageDocument& d, QSize page, const QString& path, PagePass pass,
                         int bandRows) {
    return renderInBands(d, page, path, ImageFormat::Jpeg, pass, bandRows);
}

Result renderInBands(const CollageDocument& d, QSize page, const QString& path, ImageFormat format,
                     PagePass pass, int bandRows) {
    // All checks run before writeEncodedFile, so a rejected page leaves no file behind.
    if (!isBandedFormat(format))
        return Result::failure(
            QCoreApplication::translate("Export", "There is no encoder for the format \"%1\".")
                .arg(imageFormatName(format)));
    const QString sizeError = pageSizeError(page.width(), page.height());
    if (!sizeError.isEmpty()) return Result::failure(sizeError);
    if (d.clientWidth <= 0 || d.clientHeight <= 0)
        return Result::failure(
            QCoreApplication::translate("Export", "The collage has no size to draw from."));
    if (bandRows <= 0)
        bandRows = int(std::clamp<qint64>(kBandBytes / (4 * qint64(page.width())), 16, page.height()));

    QStringList warnings;
    // `pass` is a copy, so warnings are collected locally and copied into the result at the end.
    pass.warnings = &warnings;
    pass.page = page;
    pass.origin = QPointF(0, 0);
    // JPEG and BMP have no alpha: a transparent page comes out on white.
    const bool alpha = d.transparent && !pass.transparentAsWhite && format != ImageFormat::Jpeg &&
                       format != ImageFormat::Bmp;
    // The flag is made to match `alpha` so that pagePassContext sees the same choice the encoder
    // does.
    pass.transparentAsWhite = !alpha;
    const CellDrawContext ctx = pagePassContext(d, pass);
    static const CellList noCells;
    // A document without current cells is drawn as a page with no cells.
    const CellList& cells = d.currentCells() ? *d.currentCells() : noCells;
    const int total = int(cells.size());

    // Photos are asked for in the order the bands first need them.
    std::vector<QRect> bounds;
    std::vector<size_t> order(cells.size());
    for (const Cell& c : cells)
        bounds.push_back(cellBounds(c, ctx));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The sort is stable, so cells with the same top keep their list order. Photos are requested
    // in this order, one index per take() below.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return bounds[a].top() < bounds[b].top(); });
    // Requests come back in cell order and are permuted so that entry k of `sorted` belongs to
    // cell order[k].
    std::vector<PhotoSource::Request> all =
        photoRequests(cells, ctx, QTransform(), QRectF(QPointF(0, 0), QSizeF(page)), pass.frameFromPhoto);
    std::vector<PhotoSource::Request> sorted;
    for (size_t i : order)
        sorted.push_back(std::move(all[i]));

    // The background is decoded once for all bands.
    const QRectF area(QPointF(0, 0), QSizeF(page));
    QImage pattern, stretched;
    bool backgroundRead = true;
    // Only an opaque page draws a background. A tiled picture is decoded as it is, a stretched one
    // at no less than the page size. If neither decodes, a warning is added and the bands fall
    // back to white.
    if (!d.transparent && !d.backgroundImagePath.isEmpty()) {
        if (d.backgroundTiled)
            pattern = decodeImage(d.backgroundImagePath);
        else
            stretched = decodeImageAtLeast(d.backgroundImagePath, page);
        backgroundRead = !pattern.isNull() || !stretched.isNull();
        if (!backgroundRead)
            warnings.push_back(QStringLiteral("cannot read the background picture \"%1\"")
                                   .arg(displayPath(d.backgroundImagePath)));
    }

    // writeEncodedFile supplies the device and the error slot and decides what becomes of the file
    // on failure.
    const auto encode = [&](QIODevice& device, QString* error) {
        const std::unique_ptr<BandEncoder> encoder = encoderFor(format, device, pass.jpegQuality);
        BandEncoder& writer = *encoder;
        if (!writer.start(page.width(), page.height(), alpha)) {
            *error = writer.errorString();
            return false;
        }
        const std::unique_ptr<PhotoSource> photos = filePhotoSource(kBandedDecodeBudget, kBandedAhead);
        photos->prepare(std::move(sorted));
        std::vector<QImage> held(cells.size());
        std::vector<bool> done(cells.size(), false);
        size_t taken = 0;
        int finished = 0;
        QStringList warnedPaths;
        // The first band buffer is made here and the pipeline makes the second. ready() is false
        // when the second one could not be allocated.
        BandPipeline bands(writer,
                           largeImage(page.width(), bandRows,
                                      alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32));
        if (!bands.ready()) {
            *error = QCoreApplication::translate("Export", "Not enough memory for a band of the page.");
            return false;
        }
        // The encoder thread is waited for before errorString is read, so the message is final.
        const auto encodeFailed = [&] {
            bands.drain();
            *error = writer.errorString();
            return false;
        };
        for (int y0 = 0; y0 < page.height(); y0 += bandRows) {
            // Cancellation is checked once per band. Returning destroys `bands`, which stops and
            // joins its thread.
            if (pass.cancelled()) return false;
            const int rows = std::min(bandRows, page.height() - y0);
            const QRect bandRect(0, y0, page.width(), rows);
            // Every cell whose bounds start above this band's bottom gets its photo now, in sorted
            // order, so take() sees 0, 1, 2… With 200-row bands, the band at y0 = 400 takes cells
            // whose top is below 600.
            while (taken < order.size() && bounds[order[taken]].top() < y0 + rows) {
                const size_t i = order[taken];
                held[i] = photos->take(taken++);
                warnIfUnread(cells[i], held[i], pass, warnedPaths);
            }
            // Blocks until this buffer's previous band has been encoded.
            QImage* band = bands.nextBuffer();
            if (!band) return encodeFailed();
            // Buffers are reused, so each band is cleared before drawing.
            band->fill(alpha ? Qt::transparent : Qt::white);
            QPainter g(band);
            g.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                             QPainter::TextAntialiasing);
            // The shift moves page row y0 to the band's row 0, and the clip keeps drawing inside
            // the band. The same shift reaches drawCellFullSize so that photos already placed in
            // page pixels land right.
            const QTransform shift = QTransform::fromTranslate(0, -y0);
            g.setTransform(shift);
            g.setClipRect(bandRect);
            if (!d.transparent && backgroundRead)
                drawPageBackground(g, d, area, 1.0, 1.0, pattern, stretched);
            else if (!d.transparent)
                g.fillRect(area, Qt::white);
            // Cells are drawn in list order, not sorted order, so their stacking is the same as on
            // the page.
            for (size_t i = 0; i < cells.size(); ++i) {
                if (!bounds[i].intersects(bandRect)) continue;
                drawCellShadow(g, cells[i], ctx, d.shadowColor);
                drawCellFullSize(g, cells[i], ctx, d.borderColor, held[i], shift);
            }
            drawTextItems(g, d, area.toAlignedRect(), 0, 0, ctx.scaleX, ctx.scaleY);
            g.end();
            // Submitted only after g.end(), so the painter is done before the encoder thread reads
            // the buffer.
            bands.submit(rows);
            // Photos below their last band are let go.
            for (size_t i = 0; i < cells.size(); ++i)
                if (!done[i] && bounds[i].bottom() < y0 + rows && i < held.size() &&
                    (bounds[i].top() < y0 + rows)) {
                    // A cell whose bottom is above the next band's first row is never needed
                    // again. A bottom of 599 is released after the band ending at row 599, since
                    // 599 < 600.
                    done[i] = true;
                    held[i] = QImage();
                    if (pass.progress) pass.progress(++finished, total);
                }
        }
        // Every band must be encoded before finish() writes the trailer.
        if (!bands.drain()) return encodeFailed();
        // Cells never released in the loop, such as those reaching below the page, are counted now
        // so that progress reaches `total`.
        for (size_t i = 0; i < cells.size(); ++i)
            if (!done[i] && pass.progress) pass.progress(++finished, total);
        if (!writer.finish()) {
            *error = writer.errorString();
            return false;
        }
        return true;
    };
    Result result = writeEncodedFile(path, encode, pass.cancel);
    // Pooled band memory is given back whether the write succeeded or not.
    releasePooledMemory();
    result.warnings = warnings;
    return result;
}

} // namespace tessaly
