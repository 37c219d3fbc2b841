// SPDX-License-Identifier: GPL-3.0-or-later
// Printing: the collage fitted into the printable area and centred, on white paper, drawn from
// the photo files at the printer's resolution.
#include "io/image_io.h"
#include "output/print_page.h"
#include "render/page_painter.h"
#include "session/collage_session.h"
#include "support/pdf_tools.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

constexpr int kPrinterDpi = 150;

// A printer that writes an A4 portrait PDF file at a modest resolution.
void pdfPrinter(QPrinter& printer, const QString& file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(kPrinterDpi);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(15, 20, 15, 20), QPageLayout::Millimeter));
}

// A 2 x 2 grid of solid photos on a coloured 1:1 page, laid out at 300 x 300.
void squareCollage(CollageDocument& d, const QTemporaryDir& dir) {
    d.pagePreset = 2; // 1600 x 1600
    d.clientWidth = d.clientHeight = 300;
    d.style = CollageStyle::Grid;
    d.rows = d.cols = 2;
    d.spacingX = d.spacingY = 12;
    d.backgroundColor = 0xFFC03020;
    CollageSession session;
    documentOf(session) = d;
    session.layoutGrid(LayoutMode::New);
    const QColor colours[] = {Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
    for (size_t i = 0; i < documentOf(session).gridCells.size(); ++i)
        setCellPhoto(documentOf(session).gridCells[i],
                     writeSolidPhoto(dir, QStringLiteral("p%1.png").arg(i), {200, 200}, colours[i % 4]),
                     session.drawContext());
    d = documentOf(session);
}

// The bounding box of the pixels that are not paper white.
QRect inkBox(const QImage& img) {
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!near(img.pixel(x, y), Qt::white, 6)) box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(PrintPage, TheCanvasProportionsFitThePrintableAreaCentred) {
    struct Case {
        QSize client, printable;
        QRect expected;
    };
    const Case cases[] = {
        {{300, 300}, {1000, 1400}, {0, 200, 1000, 1000}}, // square on portrait: as wide as the area
        {{400, 300}, {1400, 1000}, {33, 0, 1333, 1000}},  // 4:3 on landscape: bands left and right
        {{160, 90}, {1000, 1000}, {0, 219, 1000, 562}},   // 16:9 on a square
        {{300, 300}, {1000, 1000}, {0, 0, 1000, 1000}},   // the same proportions: all of it
        {{0, 0}, {1000, 1400}, {}},                       // never laid out
        {{300, 0}, {1000, 1400}, {}},
        {{300, 300}, {0, 0}, {}}, // a printer that reports no area
    };
    for (const Case& c : cases)
        EXPECT_EQ(printRect(c.client, c.printable), c.expected)
            << c.client.width() << "x" << c.client.height();
}

TEST(PrintPage, ASquarePageOnAPortraitSheetIsAsWideAsThePrintableAreaAndMatchesTheExport) {
    QTemporaryDir dir;
    CollageDocument d;
    squareCollage(d, dir);
    const QString file = dir.filePath("printed.pdf");
    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer, file);
    const QRect printable = printer.pageLayout().paintRectPixels(kPrinterDpi);
    QString error;
    ASSERT_TRUE(printCollage(printer, d, QSize(1600, 1600), &error)) << qPrintable(error);
    EXPECT_EQ(pdfPageCount(file), 1);

    const QImage sheet = rasterizePdf(file, kPrinterDpi);
    ASSERT_FALSE(sheet.isNull()) << "pdftoppm (poppler-utils) must be installed";
    const QRect ink = inkBox(sheet);
    // As wide as the printable area, square, centred in it.
    EXPECT_NEAR(ink.left(), printable.left(), 2);
    EXPECT_NEAR(ink.width(), printable.width(), 2);
    EXPECT_NEAR(ink.height(), ink.width(), 2);
    EXPECT_NEAR(ink.center().y(), printable.center().y(), 2);

    // The same collage exported at the printed size looks the same.
    QString why;
    const auto exported = renderPage(d, ink.size(), &why);
    ASSERT_TRUE(exported) << qPrintable(why);
    EXPECT_LT(meanDifference(sheet.copy(ink), exported->convertToFormat(QImage::Format_ARGB32)), 4.0);
}

TEST(PrintPage, ATransparentPagePrintsOnWhite) {
    QTemporaryDir dir;
    CollageDocument d;
    squareCollage(d, dir);
    d.transparent = true;
    const QString file = dir.filePath("transparent.pdf");
    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer, file);
    ASSERT_TRUE(printCollage(printer, d, QSize(1600, 1600)));
    const QImage sheet = rasterizePdf(file, kPrinterDpi);
    ASSERT_FALSE(sheet.isNull());
    const QRect printable = printer.pageLayout().paintRectPixels(kPrinterDpi);
    // The spacing between the four photos, where the red page colour would show, is paper white,
    // and so is the whole sheet around the collage.
    const QPoint between = printable.topLeft() + QPoint(printable.width() / 2, printable.height() / 2);
    EXPECT_TRUE(near(sheet.pixel(between), Qt::white, 6));
    EXPECT_TRUE(near(sheet.pixel(printable.left() + 3, printable.top() + 3), Qt::white, 6));
    // The photos are there.
    const QPoint firstCell =
        printable.topLeft() + QPoint(printable.width() / 4, printable.height() / 2 - printable.width() / 4);
    EXPECT_TRUE(near(sheet.pixel(firstCell), Qt::green, 20));
}

TEST(PrintPage, ClassicDrawsEveryShadowBeforeAnyPane) {
    // Two panes side by side, the right one first in the list: the left pane's shadow falls to
    // its right, onto the right pane, when each shadow is drawn just before its own pane.
    QTemporaryDir dir;
    const QString photo = writeSolidPhoto(dir, "g.png", {100, 100}, Qt::green);
    auto paneAt = [&](double x) {
        Cell c;
        c.x = x;
        c.y = 10;
        c.width = 130;
        c.height = 180;
        c.cropToCell = true; // as the Grid and Classic layouts make their cells
        return c;
    };
    struct Case {
        CollageStyle style;
        bool shadowOnRightPane;
    };
    for (const Case& c : {Case{CollageStyle::Classic, false}, Case{CollageStyle::Grid, true}}) {
        CollageDocument d;
        d.clientWidth = 300;
        d.clientHeight = 200;
        d.style = c.style;
        d.shadowEnabled = true;
        d.shadowOffsetX = 10;
        d.shadowOffsetY = 10;
        d.shadowColor = 0xFF000000;
        CellList cells{paneAt(145), paneAt(10)};
        for (Cell& cell : cells)
            setCellPhoto(cell, photo, CellDrawContext{});
        *d.cellsOf(c.style) = cells;
        QImage sheet(600, 400, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Qt::white);
        QPainter g(&sheet);
        const auto photos = filePhotoSource();
        paintPrintedPage(g, d, QSize(300, 200), sheet.size(), *photos);
        g.end();
        // Just inside the right pane's left edge, where the left pane's shadow reaches.
        const bool shaded = !near(sheet.pixel(2 * 147, 2 * 100), Qt::green, 12);
        EXPECT_EQ(shaded, c.shadowOnRightPane) << int(c.style);
    }
}

TEST(PrintPage, APrintedPatternKeepsItsSizeOnThePage) {
    // A 20-pixel checker on a 400-pixel page printed 200 pixels wide repeats every 10 pixels,
    // as on the page: the pattern is scaled with the page, never spread over a page-sized bitmap.
    QTemporaryDir dir;
    QImage tile(20, 20, QImage::Format_RGB32);
    tile.fill(Qt::black);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            tile.setPixel(x, y, qRgb(255, 255, 255));
            tile.setPixel(x + 10, y + 10, qRgb(255, 255, 255));
        }
    const QString pattern = dir.filePath("checker.png");
    ASSERT_TRUE(tile.save(pattern));
    CollageDocument d;
    d.clientWidth = d.clientHeight = 100;
    d.style = CollageStyle::Grid;
    d.backgroundImagePath = pattern;
    d.backgroundTiled = true;
    QImage sheet(200, 200, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::red);
    QPainter g(&sheet);
    const auto photos = workingCopySource();
    paintPrintedPage(g, d, QSize(400, 400), sheet.size(), *photos);
    g.end();
    for (int x = 0; x < 40; x += 5) {
        const bool light = qGray(sheet.pixel(x + 2, 2)) > 128;
        EXPECT_EQ(light, (x / 5) % 2 == 0) << x;
    }
}
