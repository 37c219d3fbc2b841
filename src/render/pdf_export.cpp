#include "render/pdf_export.h"

#include "io/image_writer.h"
#include "io/write_guard.h"
#include "model/page_size.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QPdfWriter>

namespace tessaly {

QSizeF pdfPageSizePoints(QSize pixels, int dpi) {
    const double perPixel = 72.0 / std::max(dpi, 1);
    return QSizeF(pixels.width() * perPixel, pixels.height() * perPixel);
}

SaveResult writePdfFile(const CollageDocument& d, QSize page, int dpi, const QString& path, PagePass pass) {
    const QString sizeError = pageSizeError(page.width(), page.height());
    if (!sizeError.isEmpty()) return SaveResult::failure(sizeError);
    if (d.clientWidth <= 0 || d.clientHeight <= 0)
        return SaveResult::failure(
            QCoreApplication::translate("Export", "The collage has no size to draw from."));
    QStringList warnings;
    if (!pass.warnings) pass.warnings = &warnings;
    SaveResult result = writeEncodedFile(
        path,
        [&](QIODevice& file, QString* error) {
            WriteGuard guarded(file);
            QPdfWriter pdf(&guarded);
            pdf.setCreator(QStringLiteral("Tessaly"));
            pdf.setResolution(dpi);
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            pdf.setPageSize(
                QPageSize(pdfPageSizePoints(page, dpi), QPageSize::Point, QString(), QPageSize::ExactMatch));
            QPainter g;
            if (!g.begin(&pdf)) {
                *error = QCoreApplication::translate("Export", "the PDF could not be started");
                return false;
            }
            // The page's points are whole numbers: its pixels are stretched over what they make.
            g.scale(double(g.device()->width()) / page.width(), double(g.device()->height()) / page.height());
            pass.page = page;
            pass.origin = QPointF(0, 0);
            const std::unique_ptr<PhotoSource> photos = filePhotoSource();
            const bool drawn = paintPage(g, d, pass, *photos);
            const bool ended = g.end();
            if (guarded.failed()) {
                *error = guarded.failureReason();
                return false;
            }
            if (!drawn) return false;
            if (!ended) *error = QCoreApplication::translate("Export", "the PDF could not be finished");
            return ended;
        },
        pass.cancel);
    result.warnings = *pass.warnings;
    return result;
}

} // namespace tessaly
