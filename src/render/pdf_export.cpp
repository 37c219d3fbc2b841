// SPDX-License-Identifier: GPL-3.0-or-later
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

namespace {

// Empty when the page can be drawn. Otherwise it returns the first problem found: no document (the
// maker's own error if it gave one), a page size that is refused, or a collage with no client size
// to scale from.
QString pageProblem(const PdfPage& p) {
    if (!p.document)
        return p.error.isEmpty() ? QCoreApplication::translate("Export", "a page could not be made")
                                 : p.error;
    const QString sizeError = pageSizeError(p.pixels.width(), p.pixels.height());
    if (!sizeError.isEmpty()) return sizeError;
    if (p.document->clientWidth <= 0 || p.document->clientHeight <= 0)
        return QCoreApplication::translate("Export", "The collage has no size to draw from.");
    return {};
}

// ExactMatch keeps the point size as computed rather than letting it be replaced by a nearby
// standard paper size.
QPageSize pageSizeAt(QSize pixels, int dpi) {
    return QPageSize(pdfPageSizePoints(pixels, dpi), QPageSize::Point, QString(), QPageSize::ExactMatch);
}

} // namespace

Result writePdfPages(int count, const PdfPageMaker& pageAt, int dpi, const QString& path, PagePass pass) {
    if (count < 1)
        return Result::failure(QCoreApplication::translate("Export", "There is no page to write."));
    // The first page is made before the file is opened: a page that cannot be drawn leaves
    // nothing behind, and the PDF starts at that page's size.
    PdfPage first = pageAt(0);
    const QString firstProblem = pageProblem(first);
    if (!firstProblem.isEmpty()) return Result::failure(firstProblem);
    QStringList warnings;
    // A caller's list collects the warnings if one is given; otherwise a local list does, so the
    // copy into the result below always has a list to read.
    if (!pass.warnings) pass.warnings = &warnings;
    Result result = writeEncodedFile(
        path,
        [&](QIODevice& file, QString* error) {
            // Writes go through the guard; its failure is checked after each page and after the
            // painter ends, and its reason becomes the error.
            WriteGuard guarded(file);
            QPdfWriter pdf(&guarded);
            pdf.setCreator(QStringLiteral("Tessaly"));
            pdf.setResolution(dpi);
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            pdf.setPageSize(pageSizeAt(first.pixels, dpi));
            QPainter g;
            if (!g.begin(&pdf)) {
                *error = QCoreApplication::translate("Export", "the PDF could not be started");
                return false;
            }
            // Page 0 reuses the page made before the file was opened, so the maker is called
            // exactly once for each index, in order.
            PdfPage page = first;
            for (int i = 0; i < count; ++i) {
                if (i > 0) {
                    page = pageAt(i);
                    const QString problem = pageProblem(page);
                    if (!problem.isEmpty()) {
                        *error = problem;
                        g.end();
                        return false;
                    }
                    // The size is set before newPage so that the new page opens at its own size,
                    // not the previous one's.
                    pdf.setPageSize(pageSizeAt(page.pixels, dpi));
                    if (!pdf.newPage()) {
                        *error =
                            QCoreApplication::translate("Export", "page %1 could not be started").arg(i + 1);
                        g.end();
                        return false;
                    }
                }
                g.save();
                // The page's points are whole numbers: its pixels are stretched over what they make.
                g.scale(double(g.device()->width()) / page.pixels.width(),
                        double(g.device()->height()) / page.pixels.height());
                pass.page = page.pixels;
                pass.origin = QPointF(0, 0);
                // Each page decodes its own photos and lets them go before the next is drawn.
                const std::unique_ptr<PhotoSource> photos = filePhotoSource();
                const bool drawn = paintPage(g, *page.document, pass, *photos);
                g.restore();
                // On cancel or a failed write, the loop stops, but the painter is still ended
                // below so the writer is closed.
                if (!drawn || guarded.failed()) break;
            }
            const bool ended = g.end();
            if (guarded.failed()) {
                *error = guarded.failureReason();
                return false;
            }
            // A cancel sets no error text.
            if (pass.cancelled()) return false;
            if (!ended) *error = QCoreApplication::translate("Export", "the PDF could not be finished");
            return ended;
        },
        pass.cancel);
    // Copied from whichever list pass.warnings points at: the caller's or the local one.
    result.warnings = *pass.warnings;
    return result;
}

Result writePdfFile(const CollageDocument& d, QSize page, int dpi, const QString& path, PagePass pass) {
    return writePdfPages(
        1,
        [&](int) {
            return PdfPage{&d, page, {}};
        },
        dpi, path, std::move(pass));
}

} // namespace tessaly
