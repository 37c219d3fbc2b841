// SPDX-License-Identifier: GPL-3.0-or-later
// The collage as a PDF: one page of the page's proportions and physical size, photos at the
// page's resolution, captions a reader can pick up as text.
#include "io/image_io.h"
#include "model/page_size.h"
#include "render/pdf_export.h"
#include "session/collage_session.h"
#include "session/collage_session_render.h"
#include "support/pdf_tools.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// A 1 x 2 grid laid out at `client` with a detailed photo in each cell and one caption.
void captionedGrid(CollageSession& session, const QTemporaryDir& dir, QSize client) {
    // The client size is set before layoutGrid, so the two cells are laid out over this client.
    documentOf(session).clientWidth = client.width();
    documentOf(session).clientHeight = client.height();
    documentOf(session).style = CollageStyle::Grid;
    documentOf(session).rows = 1;
    documentOf(session).cols = 2;
    documentOf(session).backgroundColor = 0xFF3060A0;
    session.layoutGrid(LayoutMode::New);
    const QString photo = dir.filePath("detail.png");
    detailedImage({640, 480}).save(photo);
    for (Cell& cell : documentOf(session).gridCells)
        setCellPhoto(cell, photo, session.drawContext());
    // The caption's box and font size are in client units, and its text shadow is switched off.
    Caption* caption = SessionTestAccess::addCaption(session, QStringLiteral("Harbour at dawn"));
    caption->x = 20;
    caption->y = 20;
    caption->width = 220;
    caption->height = 40;
    caption->fontSize = 24;
    caption->textColor = 0xFFFFFF00;
    documentOf(session).textShadowEnabled = false;
}

} // namespace

// For each page, the PDF must hold exactly one page whose size in points is the page's pixels at
// 300 dpi, and its text must contain the caption. For example, 1200 x 800 pixels at 300 dpi is 4 x
// 2.67 inches, and 72 points per inch gives 288 x 192.
TEST(PdfExport, OnePageOfThePagesPhysicalSizeWithItsCaptionsAsText) {
    struct Case {
        int preset;   // 1: custom
        QSize custom; // the custom page
        QSizeF points;
    };
    const Case cases[] = {
        {1, {1200, 800}, {288, 192}}, // 300 dpi: 4 x 2.67 inches
        {1, {600, 1800}, {144, 432}},
        {22, {}, {595, 842}}, // A4 at its own 300 dpi
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        CollageSession session(nullptr, [] { return QSize(1920, 1080); });
        documentOf(session).pagePreset = c.preset;
        documentOf(session).customWidth = c.custom.width();
        documentOf(session).customHeight = c.custom.height();
        const QSize page = session.getPageSize();
        // The client keeps the page's proportions inside 800 x 800. By QSize's integer arithmetic,
        // 1200 x 800 becomes 800 x 533 and 600 x 1800 becomes 266 x 800.
        captionedGrid(session, dir, page.scaled(800, 800, Qt::KeepAspectRatio));
        // Each case writes its own file, named by the page width.
        const QString out = dir.filePath(QStringLiteral("page%1.pdf").arg(page.width()));
        const Result r = renderToFile(session, out, ImageFormat::Pdf);
        ASSERT_TRUE(r.ok) << qPrintable(r.message);
        EXPECT_EQ(pdfPageCount(out), 1) << page.width();
        const QSizeF points = pdfPageSize(out);
        // A tolerance of one point absorbs rounding in the conversion from pixels to points.
        EXPECT_NEAR(points.width(), c.points.width(), 1.0) << page.width();
        EXPECT_NEAR(points.height(), c.points.height(), 1.0) << page.width();
        EXPECT_TRUE(pdfText(out).contains(QStringLiteral("Harbour at dawn"))) << page.width();
    }
}

// Draws a 900 x 600 page with shadows on, exports it as a PDF, and rasterises the PDF back. The
// result must match the PNG drawing of the same session to within a mean difference of 3.
TEST(PdfExport, RasterisedAtItsResolutionItMatchesThePngExport) {
    QTemporaryDir dir;
    CollageSession session(nullptr, [] { return QSize(1920, 1080); });
    documentOf(session).pagePreset = kPresetCustom;
    documentOf(session).customWidth = 900;
    documentOf(session).customHeight = 600;
    captionedGrid(session, dir, {300, 200});
    session.setShadowEnabled(true);
    const QString out = dir.filePath("page.pdf");
    ASSERT_TRUE(renderToFile(session, out, ImageFormat::Pdf).ok);
    QString error;
    const auto png = renderPage(session, &error);
    ASSERT_TRUE(png) << qPrintable(error);
    // 900 x 600 pixels at 300 dpi: 216 x 144 points, rasterised back at 300 dpi.
    const QImage raster = rasterizePdf(out, 300);
    // The rasteriser is an outside program, so a wrong size here points at it being absent.
    ASSERT_EQ(raster.size(), QSize(900, 600)) << "pdftoppm (poppler-utils) must be installed";
    const double diff = meanDifference(raster, png->convertToFormat(QImage::Format_ARGB32));
    EXPECT_LT(diff, 3.0);
}

// Three writes must report failure: one that is cancelled, one aimed at a folder that does not
// exist, and one from a document whose client width is zero. The cancelled one must leave the
// existing file's bytes untouched.
TEST(PdfExport, ACancelledOrFailedWriteLeavesTheOldFile) {
    QTemporaryDir dir;
    CollageSession session(nullptr, [] { return QSize(1920, 1080); });
    documentOf(session).pagePreset = kPresetCustom;
    documentOf(session).customWidth = 600;
    documentOf(session).customHeight = 400;
    captionedGrid(session, dir, {300, 200});
    const QString out = dir.filePath("old.pdf");
    writeBytes(dir, "old.pdf", "old contents");

    // The flag is already set when the write begins, so the pass is cancelled from the start.
    const std::atomic<bool> stop{true};
    PagePass pass;
    pass.cancel = &stop;
    const Result cancelled = writePdfFile(documentOf(session), session.getPageSize(), 300, out, pass);
    EXPECT_FALSE(cancelled.ok);
    QFile old(out);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old contents"));

    const Result missing =
        writePdfFile(documentOf(session), session.getPageSize(), 300, dir.filePath("no/such/folder/x.pdf"));
    EXPECT_FALSE(missing.ok);
    // The failure message must name the file it could not write.
    EXPECT_TRUE(missing.message.contains("x.pdf")) << qPrintable(missing.message);

    documentOf(session).clientWidth = 0; // never laid out: nothing to scale from
    EXPECT_FALSE(writePdfFile(documentOf(session), session.getPageSize(), 300, out).ok);
}
