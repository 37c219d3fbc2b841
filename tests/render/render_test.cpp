// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/image_io.h"
#include "io/photo_prefetch.h"
#include "render/cell_painter.h"
#include "session/collage_session.h"
#include "session/collage_session_render.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// A 600 x 400 canvas showing a 2 x 2 grid; cell 0 holds a red photo, the others are empty.
struct SmallCollage {
    // Declared before the session, so the directory is made first and removed only after the
    // session is gone.
    QTemporaryDir dir;
    CollageSession session;

    // Two columns and two rows with a spacing of 20 on the 600 x 400 client give cells 270 x 170.
    // Cell 0 spans x 20..290 and y 20..190, and the point (450,300) lies in the empty bottom-right
    // cell.
    SmallCollage() {
        documentOf(session).clientWidth = 600;
        documentOf(session).clientHeight = 400;
        documentOf(session).pagePreset = 7; // 2400 x 1600
        documentOf(session).style = CollageStyle::Grid;
        documentOf(session).photoCount = -1;
        documentOf(session).rows = documentOf(session).cols = 2;
        documentOf(session).spacingX = documentOf(session).spacingY = 20;
        session.layoutGrid(LayoutMode::New);
        setCellPhoto(documentOf(session).gridCells[0], writeSolidPhoto(dir, "red.png", {400, 300}, Qt::red),
                     session.drawContext());
    }
    // Page pixel of a client point.
    static QPoint page(int x, int y) { return QPoint(x * 4, y * 4); }
};

// Counts the runs of pixels on row y that are within 60 of `dark`. A run is counted where a dark
// pixel follows a light one, so a stripe of any width counts once.
int countColumnRuns(const QImage& img, int y, QRgb dark) {
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < img.width(); ++x) {
        const bool isDark = near(img.pixel(x, y), QColor::fromRgba(dark), 60);
        if (isDark && !inside) ++runs;
        inside = isDark;
    }
    return runs;
}

} // namespace

// The screen shows the red photo in cell 0, grey in an empty cell and white in the margin. On the
// page, empty cells are skipped, so white shows where the screen shows grey.
TEST(Render, ScreenAndPageDrawTheSameLayers) {
    SmallCollage s;
    const QImage screen = renderScreen(s.session);
    EXPECT_EQ(screen.size(), QSize(600, 400));
    EXPECT_TRUE(near(screen.pixel(150, 100), Qt::red));
    EXPECT_EQ(screen.pixel(450, 300), kEmptyCellGrey);
    EXPECT_EQ(screen.pixel(5, 5), 0xFFFFFFFFu);

    QString error;
    const auto page = renderPage(s.session, &error);
    ASSERT_TRUE(page) << qPrintable(error);
    EXPECT_EQ(page->size(), QSize(2400, 1600));
    EXPECT_TRUE(near(page->pixel(SmallCollage::page(150, 100)), Qt::red));
    // Empty cells are not drawn at full size: the page shows through.
    EXPECT_EQ(page->pixel(SmallCollage::page(450, 300)), 0xFFFFFFFFu);
}

TEST(Render, TransparentPageIsACheckerboardOnScreenAndClearInTheFile) {
    SmallCollage s;
    documentOf(s.session).transparent = true;
    const QImage screen = renderScreen(s.session);
    // The checkerboard starts light at (3,3) and alternates every kCheckerSquare pixels along both
    // axes.
    EXPECT_EQ(screen.pixel(3, 3), kCheckerLight);
    EXPECT_EQ(screen.pixel(3 + kCheckerSquare, 3), kCheckerDark);
    EXPECT_EQ(screen.pixel(3, 3 + kCheckerSquare), kCheckerDark);
    EXPECT_EQ(screen.pixel(3 + 2 * kCheckerSquare, 3), kCheckerLight);

    const QString out = s.dir.filePath("page.png");
    ASSERT_TRUE(renderToFile(s.session, out, ImageFormat::Png).ok);
    const QImage file(out);
    // In the file, the margin and the empty cell are fully transparent while the photo stays
    // opaque.
    EXPECT_EQ(qAlpha(file.pixel(5, 5)), 0);
    EXPECT_EQ(qAlpha(file.pixel(SmallCollage::page(450, 300))), 0);
    EXPECT_EQ(qAlpha(file.pixel(SmallCollage::page(150, 100))), 255);
}

// With a shadow on, the empty cell becomes opaque white on the page, while the margin at (5,5)
// keeps the background colour set just above.
TEST(Render, EmptyCellsGetWhiteUnderAnActiveShadow) {
    SmallCollage s;
    s.session.setBackgroundColor(0xFF0000FF);
    s.session.setShadowEnabled(1);
    QString error;
    const auto page = renderPage(s.session, &error);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->pixel(SmallCollage::page(450, 300)), 0xFFFFFFFFu);
    EXPECT_EQ(page->pixel(5, 5), 0xFF0000FFu);
}

TEST(Render, ShadowOffsetScalesWithThePage) {
    SmallCollage s; // 600 x 400 client on a 2400 x 1600 page: scale 4
    s.session.setShadow(5, 5, 0xFF000000);
    s.session.setShadowEnabled(1);
    QString error;
    const auto page = renderPage(s.session, &error);
    ASSERT_TRUE(page);
    // Cell 0 spans client x 20..290 and y 20..190. Its shadow reaches 5 client pixels, 20 page
    // pixels, beyond the cell's right edge: dark there, white beyond it.
    const int rightEdge = 290 * 4;
    const int y = 100 * 4;
    // Eight page pixels past the right edge lie inside the 20-pixel shadow, so red drops below 200
    // there. Thirty pixels past the edge lie beyond the shadow.
    EXPECT_LT(qRed(page->pixel(rightEdge + 8, y)), 200);
    EXPECT_EQ(page->pixel(rightEdge + 30, y), 0xFFFFFFFFu);
    // No shadow on the left side of the cell (the offset is to the right).
    EXPECT_EQ(page->pixel(20 * 4 - 6, y), 0xFFFFFFFFu);
}

TEST(Render, PatternRepeatsMatchBetweenScreenAndFile) {
    SmallCollage s;
    // With no cells and style None, only the background is drawn.
    documentOf(s.session).gridCells.clear();
    documentOf(s.session).rows = documentOf(s.session).cols = 1;
    // A 100-pixel pattern with a black stripe: 24 repeats across a 2400-pixel page.
    QImage pattern(100, 100, QImage::Format_RGB32);
    pattern.fill(Qt::white);
    QPainter(&pattern).fillRect(0, 0, 30, 100, Qt::black);
    const QString path = s.dir.filePath("pattern.png");
    ASSERT_TRUE(pattern.save(path));
    s.session.setBackgroundImage(path, BackgroundImageMode::Tiled);
    documentOf(s.session).style = CollageStyle::None; // background only

    QString error;
    const auto page = renderPage(s.session, &error);
    ASSERT_TRUE(page);
    // The page and the 600-pixel screen must both show 24 stripes on row 10. On screen that means
    // one repeat every 25 pixels, the page's 100 divided by the scale of 4.
    EXPECT_EQ(countColumnRuns(*page, 10, 0xFF000000), 24);
    EXPECT_EQ(countColumnRuns(renderScreen(s.session), 10, 0xFF000000), 24);
}

TEST(Render, StretchedBackgroundAndUnreadablePicture) {
    SmallCollage s;
    const QString path = writeQuadrantPhoto(s.dir, "bg.png", {40, 40});
    s.session.setBackgroundImage(path, BackgroundImageMode::Stretched);
    documentOf(s.session).style = CollageStyle::None;
    const QImage screen = renderScreen(s.session);
    // Stretched over the whole area, the quadrant photo puts red at the top left, yellow at the
    // bottom right and green at the top right, on the screen and on the page alike.
    EXPECT_TRUE(near(screen.pixel(10, 10), Qt::red));
    EXPECT_TRUE(near(screen.pixel(590, 390), Qt::yellow));
    QString error;
    EXPECT_TRUE(near(renderPage(s.session, &error)->pixel(2390, 10), Qt::green));

    // A new window size makes the picture again at that size.
    s.session.resize(300, 200);
    // Resizing rebuilds the cached background at the new client size of 300 x 200.
    EXPECT_EQ(s.session.screenLayers().backgroundCache->size(), QSize(300, 200));
    EXPECT_TRUE(near(renderScreen(s.session).pixel(295, 195), Qt::yellow));

    s.session.setBackgroundImage(s.dir.filePath("missing.png"), BackgroundImageMode::Stretched);
    // An unreadable background picture leaves the file's pixel opaque white.
    EXPECT_EQ(renderPage(s.session, &error)->pixel(10, 10), 0xFFFFFFFFu); // opaque white in the file
}

// A photo decoded at reduced size, though still at least as large as the cell needs, must draw the
// cell within a mean difference of 1.5 of a full decode.
TEST(Render, ScaledDecodeIsIndistinguishableFromAFullDecode) {
    QTemporaryDir dir;
    const QString path = dir.filePath("camera.jpg");
    QImageWriter w(path);
    w.setQuality(95);
    ASSERT_TRUE(w.write(detailedImage({4000, 3000})));

    CollageSession session;
    documentOf(session).clientWidth = 600;
    documentOf(session).clientHeight = 400;
    documentOf(session).pagePreset = 8; // 3600 x 2400: the photo is drawn at about 1/4 of its pixels
    documentOf(session).style = CollageStyle::Grid;
    documentOf(session).rows = documentOf(session).cols = 2;
    session.layoutGrid(LayoutMode::New);
    setCellPhoto(documentOf(session).gridCells[0], path, session.drawContext());

    CellDrawContext ctx = session.drawContext();
    ctx.frameWidth = 0;
    // A scale of 6 is the page's 3600 divided by the client's 600. A frame width of 0 keeps the
    // frame out of the comparison.
    ctx.scaleX = ctx.scaleY = 6;
    const Cell& cell = documentOf(session).gridCells[0];
    const QSizeF need = fullSizeDrawExtent(cell, ctx);
    // toSize rounds to the nearest pixel, so adding one pixel each way keeps the request at or
    // above the size needed.
    const QImage scaled = decodeImageAtLeast(path, need.toSize() + QSize(1, 1));
    EXPECT_LT(scaled.width(), 4000); // the decoder really scaled
    EXPECT_GE(scaled.width(), int(need.width()));

    auto draw = [&](const QImage& photo) {
        QImage page(3600, 2400, QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::white);
        QPainter g(&page);
        g.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        drawCellFullSize(g, cell, ctx, 0xFFFFFFFF, photo);
        g.end();
        // Only the cell's rectangle on the page is compared, at 6 page pixels per client pixel.
        const QRect r(int(cell.x * 6), int(cell.y * 6), int(cell.width * 6), int(cell.height * 6));
        return page.copy(r);
    };
    EXPECT_LT(meanDifference(draw(scaled), draw(decodeImage(path))), 1.5);
}

// Eight requests: six solid photos in distinct colours, a file that does not exist and an empty
// path. take(i) must return request i's photo in request order, and a null image for the last two.
TEST(Render, PrefetchHandsPhotosOutInOrder) {
    QTemporaryDir dir;
    std::vector<PhotoPrefetch::Request> requests;
    const QColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
    for (int i = 0; i < 6; ++i)
        requests.push_back(
            {writeSolidPhoto(dir, QStringLiteral("%1.png").arg(i), {50, 40}, colors[i]), {10, 10}, {}, {}});
    requests.push_back({dir.filePath("missing.png"), {10, 10}, {}, {}});
    requests.push_back({QString(), QSize(), {}, {}});
    PhotoPrefetch prefetch(requests, 3, 2);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(near(prefetch.take(i).pixel(5, 5), colors[i])) << i;
    EXPECT_TRUE(prefetch.take(6).isNull());
    EXPECT_TRUE(prefetch.take(7).isNull());
}

// A custom page 40000 pixels wide is refused with a message saying "too large". Once the width is
// back to 800, a zero client width still makes renderPage fail.
TEST(Render, RefusesPagesTooLargeOrWithoutAClient) {
    SmallCollage s;
    documentOf(s.session).pagePreset = 1;
    documentOf(s.session).customWidth = 40000;
    documentOf(s.session).customHeight = 100;
    QString error;
    EXPECT_FALSE(renderPage(s.session, &error));
    EXPECT_TRUE(error.contains("too large"));

    documentOf(s.session).customWidth = 800;
    documentOf(s.session).clientWidth = 0;
    EXPECT_FALSE(renderPage(s.session, &error));
}

// The drag snapshot is begun on cell 0, so cell 0 stays the live cell even after cell 3 is
// selected. A new photo put in cell 3 leaves the screen unchanged at (450,300) until endSnapshots,
// and then it shows.
TEST(Render, GestureSnapshotsFrameTheLiveCell) {
    SmallCollage s;
    // The live cell is the one the gesture works on; a drag-over may move the selection.
    s.session.beginDragSnapshot(0);
    s.session.selectCell(3);
    const QImage before = renderScreen(s.session);
    // Every other cell comes from the snapshot: a change to one shows once the gesture ends.
    setCellPhoto(documentOf(s.session).gridCells[3], writeSolidPhoto(s.dir, "blue.png", {400, 300}, Qt::blue),
                 s.session.drawContext());
    const QImage img = renderScreen(s.session);
    EXPECT_TRUE(near(img.pixel(150, 100), Qt::red));
    EXPECT_EQ(img.pixel(450, 300), before.pixel(450, 300));
    s.session.endSnapshots();
    EXPECT_TRUE(near(renderScreen(s.session).pixel(450, 300), Qt::blue));
}

// A 200 x 200 free cell at (100,100), turned 30 degrees on a 400 x 400 client, is centred at
// client (200,200), which is page (800,800) at a scale of 4. The page's row 800 must cross the
// turned edges with at least two partly covered pixels.
TEST(Render, TurnedPhotosHaveSmoothEdgesInTheExport) {
    QTemporaryDir dir;
    CollageSession session;
    documentOf(session).clientWidth = 400;
    documentOf(session).clientHeight = 400;
    documentOf(session).pagePreset = 2; // 1600 x 1600
    documentOf(session).transparent = true;
    session.setBorderEnabled(0);
    documentOf(session).style = CollageStyle::Free;
    documentOf(session).photoCount = 1;
    session.layoutFree(LayoutMode::New);
    Cell& c = documentOf(session).freeCells[0];
    c.x = c.y = 100;
    c.width = c.height = 200;
    c.rotation = 30;
    setCellPhoto(c, writeSolidPhoto(dir, "p.png", {300, 300}, Qt::red), session.drawContext());
    QString error;
    const auto page = renderPage(session, &error);
    ASSERT_TRUE(page);
    // The photo is where the turned cell is, and its edge has partly covered pixels.
    EXPECT_TRUE(near(page->pixel(800, 800), Qt::red));
    int partial = 0;
    for (int x = 0; x < 1600; ++x) {
        const int a = qAlpha(page->pixel(x, 800));
        if (a > 10 && a < 245) ++partial;
    }
    EXPECT_GE(partial, 2);
    // The page is transparent, so its corner, away from the photo, keeps an alpha of 0.
    EXPECT_EQ(qAlpha(page->pixel(10, 10)), 0);
}
