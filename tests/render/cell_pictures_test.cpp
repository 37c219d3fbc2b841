// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/cell_painter.h"
#include "render/cell_pictures.h"
#include "support/test_photos.h"

#include <QPainter>

#include <cmath>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

// Checks the two looks of an empty free cell of 50 x 50. Without a frame, its picture is
// transparent inside, and its left edge at (0,25) is within 30 of kOutlineColor. With the default
// context, the picture is kEmptyCellGrey both at its centre and at its corner.
TEST(CellPictures, EmptyFreeCellShowsOutlineOrGrey) {
    Cell c;
    c.width = c.height = 50;
    CellDrawContext plain;
    plain.frameOn = false;
    const QImage outline = drawCellPicture(c, plain).image;
    EXPECT_EQ(qAlpha(outline.pixel(25, 25)), 0);
    EXPECT_TRUE(near(outline.pixel(0, 25), QColor::fromRgba(kOutlineColor), 30));

    CellDrawContext framed; // frame on with width 2
    const QImage grey = drawCellPicture(c, framed).image;
    EXPECT_EQ(grey.pixel(25, 25), kEmptyCellGrey);
    EXPECT_EQ(grey.pixel(0, 0), kEmptyCellGrey);
}

namespace {

// The client area as the screen paints the cell from its picture.
QImage screenOf(const Cell& c, const CellDrawContext& ctx, QSize client) {
    // The picture is drawn first and then handed to drawCellOnScreen, so the result shows how the
    // screen paints the cell from its picture, over a white client with smoothing on.
    const CellPicture picture = drawCellPicture(c, ctx);
    QImage img(client, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter g(&img);
    g.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    drawCellOnScreen(g, c, ctx, &picture);
    g.end();
    return img;
}

} // namespace

// Each case draws the cell's picture twice: once with no screen area and once with the client as
// the screen area. The second picture must be no larger than the client's reach turned into the
// cell's frame, yet it must paint the screen almost as the whole picture does (a mean difference
// under 0.5).
TEST(CellPictures, PictureHoldsOnlyWhatCanShowAndLooksTheSame) {
    const QSize client(200, 150);
    struct Case {
        const char* name;
        bool grid;
        QRectF cell;
        double rotation;
        QSize photo;
    };
    const Case cases[] = {
        {"grid cell larger than the client", true, {-300, -200, 2000, 1500}, 0, {800, 600}},
        {"grid cell half off the right edge", true, {120, 20, 160, 100}, 0, {400, 300}},
        {"free panorama far wider than the client", false, {-500, 40, 100, 100}, 0, {6000, 200}},
        {"turned free cell reaching past a corner", false, {80, 40, 300, 300}, 30, {300, 300}},
        {"turned free panorama", false, {-2900, 30, 100, 100}, -1, {9000, 150}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Cell c;
        c.cropToCell = k.grid;
        c.x = float(k.cell.x());
        c.y = float(k.cell.y());
        c.width = float(k.cell.width());
        c.height = float(k.cell.height());
        c.rotation = k.rotation;
        CellDrawContext whole;
        // The photo is assigned under a context without a screen area, the same context the whole
        // picture below is drawn with.
        c.assignPhoto("p.jpg", quadrantImage(k.photo), k.photo.width(), k.photo.height(), whole);
        // No screen: the whole cell.
        ASSERT_EQ(drawCellPicture(c, whole).image.size(), QSize(int(c.width), int(c.height)));
        const QImage expected = screenOf(c, whole, client);
        // Keeps the comparison from passing on an empty screen: the cell must change the client by
        // more than 10 on average against an empty cell.
        ASSERT_GT(meanDifference(expected, screenOf(Cell(), whole, client)), 10); // it shows

        CellDrawContext screen;
        screen.screenArea = QRect(QPoint(0, 0), client);
        const QImage part = drawCellPicture(c, screen).image;
        ASSERT_FALSE(part.isNull());
        // A picture never holds more than the screen shows of the cell: the client, turned into
        // the cell's frame, with a two-pixel edge.
        const double turn = k.rotation * M_PI / 180;
        // Width and height of the client's bounding box once it is turned by the cell's rotation.
        // For the 30-degree case, reachW = 200·0.866 + 150·0.5 ≈ 248.2 and reachH = 200·0.5 +
        // 150·0.866 ≈ 229.9. With no rotation it is exactly 200 x 150.
        const double reachW =
            client.width() * std::abs(std::cos(turn)) + client.height() * std::abs(std::sin(turn));
        const double reachH =
            client.width() * std::abs(std::sin(turn)) + client.height() * std::abs(std::cos(turn));
        // The slack of 6 pixels covers the two-pixel edge on both sides, which takes 4, and leaves
        // room for rounding.
        EXPECT_LE(part.width(), reachW + 6);
        EXPECT_LE(part.height(), reachH + 6);
        EXPECT_LT(meanDifference(screenOf(c, screen, client), expected), 0.5);
    }
}

// A 94 x 93 grid cell at (300,300) lies wholly outside the 200 x 150 screen area, so its picture
// is null. Moved to (10,10), it fits on screen and its picture is the full cell. With no screen
// area at all, the picture is null again.
TEST(CellPictures, NoPictureOffTheScreenOrWithoutOne) {
    Cell c = gridCell(300, 300, 94, 93);
    CellDrawContext ctx;
    ctx.screenArea = QRect(0, 0, 200, 150);
    EXPECT_TRUE(drawCellPicture(c, ctx).image.isNull()); // wholly off the client
    c.x = c.y = 10;
    EXPECT_EQ(drawCellPicture(c, ctx).image.size(), QSize(94, 93));
    ctx.screenArea = QRect(); // no screen at all (the collage maker)
    EXPECT_TRUE(drawCellPicture(c, ctx).image.isNull());
}

// Treats CellPictures as a store looked up by style, cell index and cell. find misses until
// refresh has drawn the pictures. Moving or stretching a cell keeps the very same image, while
// changing what the cell shows makes find miss until the next refresh.
TEST(CellPictures, KeptUntilTheCellShowsSomethingElse) {
    CollageDocument d;
    d.style = CollageStyle::Grid;
    d.gridCells = {gridCell(0, 0, 80, 60), gridCell(90, 0, 80, 60)};
    d.gridCells[0].assignPhoto("a.jpg", quadrantImage({400, 300}), 400, 300, CellDrawContext{});
    const CellDrawContext ctx;
    CellPictures pictures;
    EXPECT_FALSE(pictures.find(CollageStyle::Grid, 0, d.gridCells[0], ctx));
    pictures.refresh(d, CollageStyle::Grid, ctx);
    const CellPicture* first = pictures.find(CollageStyle::Grid, 0, d.gridCells[0], ctx);
    ASSERT_TRUE(first);
    // cacheKey identifies the image's pixel data, so an equal key later proves the picture was not
    // drawn again.
    const qint64 drawn = first->image.cacheKey();

    // Moved and stretched (a window being resized): the picture stays and is drawn stretched.
    Cell& c = d.gridCells[0];
    c.x += 7;
    c.width += 20;
    pictures.refresh(d, CollageStyle::Grid, ctx);
    ASSERT_TRUE(pictures.find(CollageStyle::Grid, 0, c, ctx));
    EXPECT_EQ(pictures.find(CollageStyle::Grid, 0, c, ctx)->image.cacheKey(), drawn);

    // Refitted, panned, given another photo or emptied: drawn again.
    const auto redrawnAfter = [&](auto change) {
        Cell was = c;
        change(c);
        const bool stale = !pictures.find(CollageStyle::Grid, 0, c, ctx);
        pictures.refresh(d, CollageStyle::Grid, ctx);
        const CellPicture* now = pictures.find(CollageStyle::Grid, 0, c, ctx);
        c = was;
        pictures.refresh(d, CollageStyle::Grid, ctx);
        return stale && now && !now->image.isNull();
    };
    EXPECT_TRUE(redrawnAfter([&](Cell& x) { x.refit(ctx); }));
    EXPECT_TRUE(redrawnAfter([&](Cell& x) { x.panPicture(10, 0, x.pictureExtent()); }));
    EXPECT_TRUE(redrawnAfter([&](Cell& x) { x.pictureRotationDelta = 12; }));
    EXPECT_TRUE(redrawnAfter([&](Cell& x) {
        x.assignPhoto("b.jpg", quadrantImage({300, 300}), 300, 300, ctx);
    }));
    EXPECT_TRUE(redrawnAfter([&](Cell& x) { x.clearPhoto(); }));

    // An empty cell's look is drawn at its size; a cell that is gone loses its picture.
    Cell& empty = d.gridCells[1];
    // Only the width of the empty cell changes, yet find misses, because the look of an empty cell
    // depends on its size.
    empty.width = 50;
    EXPECT_FALSE(pictures.find(CollageStyle::Grid, 1, empty, ctx));
    // Removing the cell and refreshing drops its picture, so putting the same cell back at index 1
    // does not bring the old picture back.
    d.gridCells.pop_back();
    pictures.refresh(d, CollageStyle::Grid, ctx);
    d.gridCells.push_back(empty);
    EXPECT_FALSE(pictures.find(CollageStyle::Grid, 1, empty, ctx));
}
