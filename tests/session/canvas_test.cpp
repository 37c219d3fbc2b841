#include "session/canvas.h"
#include "support/test_photos.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

PendingPhoto pending(const QString& name, QColor color) {
    QImage img(60, 40, QImage::Format_ARGB32_Premultiplied);
    img.fill(color);
    return {name, img, 60, 40};
}

// Cells of the Classic list filled by hand, standing in for another style's layout.
void addClassicCells(Canvas& canvas, int n) {
    for (int i = 0; i < n; ++i) {
        auto c = std::make_unique<CImgRect>();
        c->cropToCell = 1;
        c->index = i;
        c->x = 10.0f * i;
        c->width = c->height = 30;
        canvas.classicCells.push_back(std::move(c));
    }
}

} // namespace

TEST(Canvas, FreshCanvasShowsAnEmpty4x5Grid) {
    Canvas canvas;
    EXPECT_EQ(canvas.style, CollageStyle::None);
    EXPECT_EQ(canvas.cellCount(), 0);
    canvas.create(500, 400);
    EXPECT_EQ(canvas.style, CollageStyle::Grid);
    EXPECT_EQ(canvas.photoCount, -1);
    ASSERT_EQ(canvas.cellCount(), 20);
    EXPECT_EQ(canvas.spacingX, 5);
    EXPECT_EQ(canvas.backgroundColor, 0xFFFFFFFFu);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(canvas.gridCells[i]->index, i);
        EXPECT_TRUE(canvas.gridCells[i]->path.isEmpty());
        EXPECT_EQ(canvas.gridCells[i]->cropToCell, 1);
    }
    EXPECT_EQ(canvas.gridArea, (IntRect{0, 0, 500, 400}));
}

TEST(Canvas, BackgroundColourRepaintsOnlyOnARealChange) {
    Canvas canvas;
    QSignalSpy repaints(&canvas, &Canvas::repaintRequested);
    canvas.setBackgroundColor(0x00FFFFFF); // differs only in alpha
    EXPECT_EQ(repaints.count(), 0);
    canvas.setBackgroundColor(0xFF102030);
    EXPECT_EQ(repaints.count(), 1);
    EXPECT_EQ(canvas.backgroundColor, 0xFF102030u);

    // With a picture active the colour drops it, even when the colour is unchanged.
    canvas.backgroundImagePath = "pattern.png";
    canvas.setBackgroundColor(0xFF102030);
    EXPECT_TRUE(canvas.backgroundImagePath.isEmpty());
    EXPECT_EQ(repaints.count(), 2);
}

TEST(Canvas, PhotosTravelBetweenStylesInOrder) {
    Canvas canvas;
    canvas.create(500, 400);
    for (int i = 0; i < 20; ++i)
        canvas.pendingPhotos.push_back(pending(QString::number(i), Qt::red));
    canvas.assignPendingPhotos(CollageStyle::Grid);
    EXPECT_TRUE(canvas.pendingPhotos.empty());
    const QImage shared = canvas.gridCells[3]->image;

    // Grid -> a 5-cell style: the first five photos, the working copies shared, not reloaded.
    addClassicCells(canvas, 5);
    canvas.selectedIndex = 2;
    canvas.collectPhotos(CollageStyle::Grid);
    EXPECT_EQ(canvas.selectedIndex, -1);
    ASSERT_EQ(canvas.pendingPhotos.size(), 20u);
    canvas.style = CollageStyle::Classic;
    canvas.assignPendingPhotos(CollageStyle::Classic);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(canvas.classicCells[i]->path, QString::number(i));
    EXPECT_EQ(canvas.classicCells[3]->image.constBits(), shared.constBits());
    EXPECT_EQ(canvas.gridCells[19]->path, "19"); // the old style keeps its photos

    // ... and back: the grid gets those five, the rest of its cells are emptied.
    canvas.classicCells[1]->pictureRotation = 30;
    canvas.collectPhotos(CollageStyle::Classic);
    canvas.style = CollageStyle::Grid;
    canvas.layoutGrid(LayoutMode::New);
    ASSERT_EQ(canvas.gridCells.size(), 20u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(canvas.gridCells[i]->path, QString::number(i));
    for (int i = 5; i < 20; ++i) {
        EXPECT_TRUE(canvas.gridCells[i]->path.isEmpty());
        EXPECT_TRUE(canvas.gridCells[i]->image.isNull());
    }
    EXPECT_EQ(canvas.gridCells[1]->pictureRotation, 0);
}

TEST(Canvas, SwitchingFromAnEmptyStyleKeepsTheTargetsPhotos) {
    Canvas canvas;
    canvas.create(500, 400);
    canvas.pendingPhotos.push_back(pending("kept", Qt::blue));
    canvas.assignPendingPhotos(CollageStyle::Grid);
    addClassicCells(canvas, 3);
    canvas.collectPhotos(CollageStyle::Classic); // no photos there
    EXPECT_TRUE(canvas.pendingPhotos.empty());
    canvas.layoutGrid(LayoutMode::New);
    EXPECT_EQ(canvas.gridCells[0]->path, "kept");
}

TEST(Canvas, TextItemsRescaleWithTheContentArea) {
    Canvas canvas;
    canvas.create(500, 400);
    auto t = std::make_unique<CTextPanel>();
    t->x = 100;
    t->y = 40;
    t->width = 50;
    t->height = 20;
    CTextPanel* text = t.get();
    canvas.textItems[0].push_back(std::move(t));

    canvas.resize(1000, 200);
    EXPECT_FLOAT_EQ(text->x, 200);
    EXPECT_FLOAT_EQ(text->width, 100);
    EXPECT_FLOAT_EQ(text->y, 20);
    EXPECT_FLOAT_EQ(text->height, 10);
    EXPECT_EQ(canvas.gridArea, (IntRect{0, 0, 1000, 200}));

    // A recorded area of no size only records the new one.
    canvas.gridArea = {};
    canvas.resize(500, 400);
    EXPECT_FLOAT_EQ(text->x, 200);
    EXPECT_EQ(canvas.gridArea, (IntRect{0, 0, 500, 400}));
}

TEST(Canvas, SmallWindowsDoNotRelayout) {
    Canvas canvas;
    canvas.create(500, 400);
    canvas.selectedIndex = 4;
    QSignalSpy hides(&canvas, &Canvas::overlaysHideRequested);
    canvas.resize(90, 400);
    EXPECT_EQ(canvas.selectedIndex, -1);
    EXPECT_EQ(hides.count(), 1);
    EXPECT_FLOAT_EQ(canvas.gridCells[1]->x, 5 + 99); // unchanged from the 500-wide layout
}

TEST(Canvas, RefillAfterSpacingChangeRefitsOnceTheEventLoopRuns) {
    QTemporaryDir dir;
    Canvas canvas;
    canvas.create(500, 400);
    ASSERT_TRUE(canvas.gridCells[0]->setPhoto(writeSolidPhoto(dir, "a.png", {300, 200}, Qt::red),
                                              canvas.drawContext));
    canvas.spacingX = canvas.spacingY = 30;
    canvas.refillPending = 1;
    canvas.relayout(LayoutMode::Resize);
    const CImgRect& c = *canvas.gridCells[0];
    EXPECT_NE(c.cache.width(), int(c.width)); // drawn stretched until the refit
    QCoreApplication::processEvents();
    EXPECT_EQ(canvas.refillPending, 0);
    EXPECT_EQ(c.cache.size(), QSize(int(c.width), int(c.height)));
}

TEST(Canvas, HitTestFindsTheTopmostCell) {
    Canvas canvas;
    canvas.create(500, 400);
    EXPECT_EQ(canvas.hitTestCell({203 + 10, 103 + 10}), 7);
    EXPECT_EQ(canvas.hitTestCell({2, 2}), -1); // in the spacing
    canvas.style = CollageStyle::None;
    EXPECT_EQ(canvas.hitTestCell({213, 113}), -1);
}

TEST(Canvas, CellsAreDrawnAfreshOnceTheWindowStopsResizing) {
    Canvas canvas;
    canvas.create(500, 400);
    QImage photo(600, 450, QImage::Format_ARGB32_Premultiplied);
    photo.fill(Qt::red);
    canvas.gridCells[0]->assignPhoto("a.jpg", photo, 600, 450, canvas.drawContext);
    canvas.gridCells[0]->sourceRect = {100, 50, 300, 297}; // the user zoomed in
    canvas.resize(800, 640);
    canvas.resize(1000, 800);
    const CImgRect& c = *canvas.gridCells[0];
    EXPECT_EQ(c.cache.width(), 94); // stretched while the size is still changing
    // Waits for the settle timer, with room to spare on a busy machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return c.cache.size() == QSize(int(c.width), int(c.height)); }, 5000));
    EXPECT_EQ(c.sourceRect, (IntBox{100, 50, 300, 297})); // the framing stays
}

TEST(Canvas, ScreenCachesStayWithinTheWindow) {
    // A panorama in a Free cell spreads far past the window; its cache must not follow it.
    Canvas canvas;
    canvas.create(300, 200);
    canvas.style = CollageStyle::Free;
    canvas.photoCount = 3;
    canvas.pendingPhotos = {{"a.jpg", QImage(3000, 50, QImage::Format_ARGB32_Premultiplied), 3000, 50},
                            {"b.jpg", QImage(4000, 40, QImage::Format_ARGB32_Premultiplied), 4000, 40},
                            {"c.jpg", QImage(3000, 50, QImage::Format_ARGB32_Premultiplied), 3000, 50}};
    canvas.layoutFree(LayoutMode::New);
    canvas.resize(240, 180);
    canvas.redrawCells();
    for (const auto& c : canvas.freeCells) {
        EXPECT_GT(std::max(c->width, c->height), 1000); // the cell itself is huge
        EXPECT_LE(c->cache.width() * qint64(c->cache.height()), 2 * 240 * 180);
    }
}
