// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/image_io.h"
#include "session/canvas.h"
#include "support/test_photos.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Builds a 60 by 40 photo of one flat colour already in memory, so the style-switch tests can move
// photos between cell lists without loading any file.
PendingPhoto pending(const QString& name, QColor color) {
    QImage img(60, 40, QImage::Format_ARGB32_Premultiplied);
    img.fill(color);
    return {name, img, 60, 40};
}

// Cells of the Classic list filled by hand, standing in for another style's layout.
void addClassicCells(Canvas& canvas, int n) {
    // Each hand-made cell is 30 square and sits 10 apart along x, with crop-to-cell on and an
    // index equal to its slot, so assignPendingPhotos has n Classic slots to fill in order.
    for (int i = 0; i < n; ++i) {
        CImgRect c;
        c.cropToCell = 1;
        c.index = i;
        c.x = 10.0f * i;
        c.width = c.height = 30;
        canvas.doc.classicCells.push_back(c);
    }
}

} // namespace

TEST(Canvas, FreshCanvasShowsAnEmpty4x5Grid) {
    Canvas canvas;
    EXPECT_EQ(canvas.doc.style, CollageStyle::None);
    EXPECT_EQ(canvas.cellCount(), 0);
    canvas.create(500, 400);
    EXPECT_EQ(canvas.doc.style, CollageStyle::Grid);
    EXPECT_EQ(canvas.doc.photoCount, -1);
    // Twenty cells set out as five columns by four rows, which the hit-test and resize tests below
    // rely on.
    ASSERT_EQ(canvas.cellCount(), 20);
    EXPECT_EQ(canvas.doc.spacingX, 5);
    EXPECT_EQ(canvas.doc.backgroundColor, 0xFFFFFFFFu);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(canvas.doc.gridCells[i].index, i);
        EXPECT_TRUE(canvas.doc.gridCells[i].path.isEmpty());
        EXPECT_EQ(canvas.doc.gridCells[i].cropToCell, 1);
    }
    EXPECT_EQ(canvas.doc.gridArea, (IntRect{0, 0, 500, 400}));
}

TEST(Canvas, BackgroundColourRepaintsOnlyOnARealChange) {
    Canvas canvas;
    // The spy counts repaint requests; the default is opaque white, so no request on the first
    // call shows that the change test ignores the alpha byte.
    QSignalSpy repaints(&canvas, &Canvas::repaintRequested);
    canvas.setBackgroundColor(0x00FFFFFF); // differs only in alpha
    EXPECT_EQ(repaints.count(), 0);
    canvas.setBackgroundColor(0xFF102030);
    EXPECT_EQ(repaints.count(), 1);
    EXPECT_EQ(canvas.doc.backgroundColor, 0xFF102030u);

    // With a picture active the colour drops it, even when the colour is unchanged.
    canvas.doc.backgroundImagePath = "pattern.png";
    // The second repaint shows that clearing the picture path alone is enough to request a redraw,
    // even though the colour value itself did not change.
    canvas.setBackgroundColor(0xFF102030);
    EXPECT_TRUE(canvas.doc.backgroundImagePath.isEmpty());
    EXPECT_EQ(repaints.count(), 2);
}

TEST(Canvas, PhotosTravelBetweenStylesInOrder) {
    Canvas canvas;
    canvas.create(500, 400);
    // Twenty waiting photos for twenty grid cells, named by their order so each later check can
    // read where a photo came from.
    for (int i = 0; i < 20; ++i)
        canvas.pendingPhotos.push_back(pending(QString::number(i), Qt::red));
    LayoutContext ctx = canvas.layoutContext();
    assignPendingPhotos(canvas.doc, CollageStyle::Grid, ctx);
    EXPECT_TRUE(canvas.pendingPhotos.empty());
    // Kept only for its pixel pointer: equal constBits in a Classic cell later proves the image
    // data is shared rather than decoded again.
    const QImage shared = canvas.doc.gridCells[3].image;

    // Grid -> a 5-cell style: the first five photos, the working copies shared, not reloaded.
    addClassicCells(canvas, 5);
    // collectPhotos clears the selection, leaving -1, and refills the waiting list with all twenty
    // grid photos in their order.
    canvas.selectedIndex = 2;
    canvas.collectPhotos(CollageStyle::Grid);
    EXPECT_EQ(canvas.selectedIndex, -1);
    ASSERT_EQ(canvas.pendingPhotos.size(), 20u);
    canvas.doc.style = CollageStyle::Classic;
    // Only five Classic slots exist, so photos 0 to 4 land there while the grid cells are left as
    // they were.
    assignPendingPhotos(canvas.doc, CollageStyle::Classic, ctx);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(canvas.doc.classicCells[i].path, QString::number(i));
    EXPECT_EQ(canvas.doc.classicCells[3].image.constBits(), shared.constBits());
    EXPECT_EQ(canvas.doc.gridCells[19].path, "19"); // the old style keeps its photos

    // ... and back: the grid gets those five, the rest of its cells are emptied.
    canvas.doc.classicCells[1].pictureRotation = 30;
    canvas.collectPhotos(CollageStyle::Classic);
    canvas.doc.style = CollageStyle::Grid;
    // The New grid layout draws only on what Classic gave back, so cells 5 to 19 lose the photos
    // they held before the switch and end with no path and a null image.
    canvas.layoutGrid(LayoutMode::New);
    ASSERT_EQ(canvas.doc.gridCells.size(), 20u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(canvas.doc.gridCells[i].path, QString::number(i));
    for (int i = 5; i < 20; ++i) {
        EXPECT_TRUE(canvas.doc.gridCells[i].path.isEmpty());
        EXPECT_TRUE(canvas.doc.gridCells[i].image.isNull());
    }
    EXPECT_EQ(canvas.doc.gridCells[1].pictureRotation, 0);
}

TEST(Canvas, SwitchingFromAnEmptyStyleKeepsTheTargetsPhotos) {
    Canvas canvas;
    canvas.create(500, 400);
    // One photo sits in grid cell 0 and the three Classic cells are empty, so collecting from
    // Classic yields nothing and the New grid layout then keeps "kept" instead of emptying the
    // cell.
    canvas.pendingPhotos.push_back(pending("kept", Qt::blue));
    LayoutContext ctx = canvas.layoutContext();
    assignPendingPhotos(canvas.doc, CollageStyle::Grid, ctx);
    addClassicCells(canvas, 3);
    canvas.collectPhotos(CollageStyle::Classic); // no photos there
    EXPECT_TRUE(canvas.pendingPhotos.empty());
    canvas.layoutGrid(LayoutMode::New);
    EXPECT_EQ(canvas.doc.gridCells[0].path, "kept");
}

TEST(Canvas, TextItemsRescaleWithTheContentArea) {
    Canvas canvas;
    canvas.create(500, 400);
    CTextPanel t;
    t.x = 100;
    t.y = 40;
    t.width = 50;
    t.height = 20;
    canvas.doc.textItems[0].push_back(t);
    const CTextPanel* text = &canvas.doc.textItems[0][0];

    // Scaling is per axis: 1000/500 doubles x 100 to 200 and width 50 to 100, while 200/400 halves
    // y 40 to 20 and height 20 to 10; the new size becomes the grid area.
    canvas.resize(1000, 200);
    EXPECT_FLOAT_EQ(text->x, 200);
    EXPECT_FLOAT_EQ(text->width, 100);
    EXPECT_FLOAT_EQ(text->y, 20);
    EXPECT_FLOAT_EQ(text->height, 10);
    EXPECT_EQ(canvas.doc.gridArea, (IntRect{0, 0, 1000, 200}));

    // A recorded area of no size only records the new one.
    canvas.doc.gridArea = {};
    // With the old area cleared there is no size to scale from, so x stays 200.
    canvas.resize(500, 400);
    EXPECT_FLOAT_EQ(text->x, 200);
    EXPECT_EQ(canvas.doc.gridArea, (IntRect{0, 0, 500, 400}));
}

TEST(Canvas, SmallWindowsDoNotRelayout) {
    Canvas canvas;
    canvas.create(500, 400);
    canvas.selectedIndex = 4;
    QSignalSpy hides(&canvas, &Canvas::overlaysHideRequested);
    // A width of 90 counts as too small: the selection is cleared and overlays are asked to hide
    // once, but the cells keep the 500-wide layout, five columns of 94 with spacing 5, which puts
    // column 1 at 104.
    canvas.resize(90, 400);
    EXPECT_EQ(canvas.selectedIndex, -1);
    EXPECT_EQ(hides.count(), 1);
    EXPECT_FLOAT_EQ(canvas.doc.gridCells[1].x, 5 + 99); // unchanged from the 500-wide layout
}

TEST(Canvas, RefillAfterSpacingChangeRefitsOnceTheEventLoopRuns) {
    QTemporaryDir dir;
    Canvas canvas;
    canvas.create(500, 400);
    ASSERT_TRUE(setCellPhoto(canvas.doc.gridCells[0], writeSolidPhoto(dir, "a.png", {300, 200}, Qt::red),
                             canvas.drawContext()));
    canvas.doc.spacingX = canvas.doc.spacingY = 30;
    canvas.refillPending = 1;
    // With a refit pending, the Resize relayout leaves the redraw to the event loop, so the cache
    // keeps its old width although the wider spacing has shrunk the cell.
    canvas.relayout(LayoutMode::Resize);
    const CImgRect& c = canvas.doc.gridCells[0];
    EXPECT_NE(c.cache.width(), int(c.width)); // drawn stretched until the refit
    // One pass of the event loop runs the queued refit, which clears the flag and redraws the
    // cache at the cell's new integer size.
    QCoreApplication::processEvents();
    EXPECT_EQ(canvas.refillPending, 0);
    EXPECT_EQ(c.cache.size(), QSize(int(c.width), int(c.height)));
}

TEST(Canvas, HitTestFindsTheTopmostCell) {
    Canvas canvas;
    canvas.create(500, 400);
    // Column 2 starts at 5 + 2 × (94 + 5) = 203 and the point lies in the second row, so with five
    // columns it hits cell 1 × 5 + 2 = 7; with no style no cell is hit at all.
    EXPECT_EQ(canvas.hitTestCell({203 + 10, 103 + 10}), 7);
    EXPECT_EQ(canvas.hitTestCell({2, 2}), -1); // in the spacing
    canvas.doc.style = CollageStyle::None;
    EXPECT_EQ(canvas.hitTestCell({213, 113}), -1);
}

TEST(Canvas, CellsAreDrawnAfreshOnceTheWindowStopsResizing) {
    Canvas canvas;
    canvas.create(500, 400);
    QImage photo(600, 450, QImage::Format_ARGB32_Premultiplied);
    photo.fill(Qt::red);
    canvas.doc.gridCells[0].assignPhoto("a.jpg", photo, 600, 450, canvas.drawContext());
    canvas.doc.gridCells[0].sourceRect = {100, 50, 300, 297}; // the user zoomed in
    canvas.resize(800, 640);
    // Two resizes in a row leave the cache at 94, the cell width from the 500-wide layout; the
    // redraw waits for a settle timer and keeps the crop of the 600 by 450 photo.
    canvas.resize(1000, 800);
    const CImgRect& c = canvas.doc.gridCells[0];
    EXPECT_EQ(c.cache.width(), 94); // stretched while the size is still changing
    // Waits for the settle timer, with room to spare on a busy machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return c.cache.size() == QSize(int(c.width), int(c.height)); }, 5000));
    EXPECT_EQ(c.sourceRect, (IntBox{100, 50, 300, 297})); // the framing stays
}

TEST(Canvas, ScreenCachesStayWithinTheWindow) {
    // A panorama in a Free cell spreads far past the window; its cache must not follow it.
    Canvas canvas;
    canvas.create(300, 200);
    canvas.doc.style = CollageStyle::Free;
    canvas.doc.photoCount = 3;
    // Three panoramas up to 4000 wide in a New Free layout make each cell larger than 1000 on one
    // side; after shrinking to 240 by 180 and redrawing, each cache must stay within twice the
    // window area, 2 × 240 × 180 = 86,400 pixels.
    canvas.pendingPhotos = {{"a.jpg", QImage(3000, 50, QImage::Format_ARGB32_Premultiplied), 3000, 50},
                            {"b.jpg", QImage(4000, 40, QImage::Format_ARGB32_Premultiplied), 4000, 40},
                            {"c.jpg", QImage(3000, 50, QImage::Format_ARGB32_Premultiplied), 3000, 50}};
    canvas.layoutFree(LayoutMode::New);
    canvas.resize(240, 180);
    canvas.redrawCells();
    for (const auto& c : canvas.doc.freeCells) {
        EXPECT_GT(std::max(c.width, c.height), 1000); // the cell itself is huge
        EXPECT_LE(c.cache.width() * qint64(c.cache.height()), 2 * 240 * 180);
    }
}
