// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/image_io.h"
#include "session/collage_session.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Makes a 60 by 40 photo filled with one colour and already decoded, so photos can be queued for
// layout without touching the disk.
PendingPhoto pending(const QString& name, QColor color) {
    QImage img(60, 40, QImage::Format_ARGB32_Premultiplied);
    img.fill(color);
    return {name, img, 60, 40};
}

// Cells of the Classic list filled by hand, standing in for another style's layout.
void addClassicCells(CollageSession& session, int n) {
    // Hand-built cells 30 square, 10 apart along x, with crop-to-cell set and an index equal to
    // their position, are appended to the Classic list so that style has n slots to fill.
    for (int i = 0; i < n; ++i) {
        Cell c;
        c.cropToCell = true;
        c.index = i;
        c.x = 10.0f * i;
        c.width = c.height = 30;
        documentOf(session).classicCells.push_back(c);
    }
}

} // namespace

TEST(CollageSession, FreshCanvasShowsAnEmpty4x5Grid) {
    CollageSession session;
    EXPECT_EQ(documentOf(session).style, CollageStyle::None);
    EXPECT_EQ(session.cellCount(), 0);
    session.create(500, 400);
    EXPECT_EQ(documentOf(session).style, CollageStyle::Grid);
    EXPECT_EQ(documentOf(session).photoCount, -1);
    // Twenty cells laid out as five columns by four rows; the hit-test and resize checks below
    // depend on that arrangement.
    ASSERT_EQ(session.cellCount(), 20);
    EXPECT_EQ(documentOf(session).spacingX, 5);
    EXPECT_EQ(documentOf(session).backgroundColor, 0xFFFFFFFFu);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(documentOf(session).gridCells[i].index, i);
        EXPECT_TRUE(documentOf(session).gridCells[i].path.isEmpty());
        EXPECT_EQ(documentOf(session).gridCells[i].cropToCell, 1);
    }
    EXPECT_EQ(documentOf(session).gridArea, (IntRect{0, 0, 500, 400}));
}

TEST(CollageSession, BackgroundColourRepaintsOnlyOnARealChange) {
    CollageSession session;
    // The default background is opaque white, so a call that differs from it only in alpha
    // requests no repaint: the change test ignores the alpha byte.
    QSignalSpy repaints(&session, &CollageSession::repaintRequested);
    session.setBackgroundColor(0x00FFFFFF); // differs only in alpha
    EXPECT_EQ(repaints.count(), 0);
    session.setBackgroundColor(0xFF102030);
    EXPECT_EQ(repaints.count(), 1);
    EXPECT_EQ(documentOf(session).backgroundColor, 0xFF102030u);

    // With a picture active the colour drops it, even when the colour is unchanged.
    documentOf(session).backgroundImagePath = "pattern.png";
    // Here the colour equals the current one, yet the repaint count still rises to 2, because
    // clearing the picture path counts as a change on its own.
    session.setBackgroundColor(0xFF102030);
    EXPECT_TRUE(documentOf(session).backgroundImagePath.isEmpty());
    EXPECT_EQ(repaints.count(), 2);
}

TEST(CollageSession, PhotosTravelBetweenStylesInOrder) {
    CollageSession session;
    session.create(500, 400);
    for (int i = 0; i < 20; ++i)
        SessionTestAccess::waitingPhotos(session).push_back(pending(QString::number(i), Qt::red));
    LayoutContext ctx = session.layoutContext();
    assignPendingPhotos(documentOf(session), CollageStyle::Grid, ctx);
    EXPECT_TRUE(SessionTestAccess::waitingPhotos(session).empty());
    // Held only for its pixel pointer: equal constBits in Classic cell 3 later proves the data is
    // shared, not decoded again.
    const QImage shared = documentOf(session).gridCells[3].image;

    // Grid -> a 5-cell style: the first five photos, the working copies shared, not reloaded.
    addClassicCells(session, 5);
    // The selection is an optional index; collecting clears it and refills the waiting list with
    // all twenty grid photos in their order.
    session.selectCell(2);
    session.collectPhotos(CollageStyle::Grid);
    EXPECT_EQ(session.selectedCell().value_or(-1), -1);
    ASSERT_EQ(SessionTestAccess::waitingPhotos(session).size(), 20u);
    documentOf(session).style = CollageStyle::Classic;
    // Only five slots exist, so photos 0 to 4 land there while the grid cells are left untouched.
    assignPendingPhotos(documentOf(session), CollageStyle::Classic, ctx);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(documentOf(session).classicCells[i].path, QString::number(i));
    EXPECT_EQ(documentOf(session).classicCells[3].image.constBits(), shared.constBits());
    EXPECT_EQ(documentOf(session).gridCells[19].path, "19"); // the old style keeps its photos

    // ... and back: the grid gets those five, the rest of its cells are emptied.
    documentOf(session).classicCells[1].pictureRotation = 30;
    session.collectPhotos(CollageStyle::Classic);
    documentOf(session).style = CollageStyle::Grid;
    // The New layout takes its photos from what Classic returned, five of them, so cells 5 to 19
    // end with no path and a null image.
    session.layoutGrid(LayoutMode::New);
    ASSERT_EQ(documentOf(session).gridCells.size(), 20u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(documentOf(session).gridCells[i].path, QString::number(i));
    for (int i = 5; i < 20; ++i) {
        EXPECT_TRUE(documentOf(session).gridCells[i].path.isEmpty());
        EXPECT_TRUE(documentOf(session).gridCells[i].image.isNull());
    }
    EXPECT_EQ(documentOf(session).gridCells[1].pictureRotation, 0);
}

TEST(CollageSession, SwitchingFromAnEmptyStyleKeepsTheTargetsPhotos) {
    CollageSession session;
    session.create(500, 400);
    // A single photo is placed in grid cell 0; the Classic cells hold none, so collecting from
    // them leaves the waiting list empty and the New grid layout keeps the cell's own photo.
    SessionTestAccess::waitingPhotos(session).push_back(pending("kept", Qt::blue));
    LayoutContext ctx = session.layoutContext();
    assignPendingPhotos(documentOf(session), CollageStyle::Grid, ctx);
    addClassicCells(session, 3);
    session.collectPhotos(CollageStyle::Classic); // no photos there
    EXPECT_TRUE(SessionTestAccess::waitingPhotos(session).empty());
    session.layoutGrid(LayoutMode::New);
    EXPECT_EQ(documentOf(session).gridCells[0].path, "kept");
}

TEST(CollageSession, TextItemsRescaleWithTheContentArea) {
    CollageSession session;
    session.create(500, 400);
    Caption t;
    t.x = 100;
    t.y = 40;
    t.width = 50;
    t.height = 20;
    // Caption at 100,40 sized 50 by 20 on a 500 by 400 area; the pointer stays usable because no
    // caption is added after it.
    documentOf(session).textItems[0].push_back(t);
    const Caption* text = &documentOf(session).textItems[0][0];

    // Scaling is per axis: 1000/500 doubles x and width to 200 and 100, while 200/400 halves y and
    // height to 20 and 10.
    session.resize(1000, 200);
    EXPECT_FLOAT_EQ(text->x, 200);
    EXPECT_FLOAT_EQ(text->width, 100);
    EXPECT_FLOAT_EQ(text->y, 20);
    EXPECT_FLOAT_EQ(text->height, 10);
    EXPECT_EQ(documentOf(session).gridArea, (IntRect{0, 0, 1000, 200}));

    // A recorded area of no size only records the new one.
    documentOf(session).gridArea = {};
    // With the recorded area emptied there is no old size to scale from, so x stays 200 and only
    // 500 by 400 is recorded.
    session.resize(500, 400);
    EXPECT_FLOAT_EQ(text->x, 200);
    EXPECT_EQ(documentOf(session).gridArea, (IntRect{0, 0, 500, 400}));
}

TEST(CollageSession, SmallWindowsDoNotRelayout) {
    CollageSession session;
    session.create(500, 400);
    session.selectCell(4);
    QSignalSpy hides(&session, &CollageSession::overlaysHideRequested);
    // Width 90 counts as too small to lay out: the selection goes and one hide request is sent,
    // but cell 1 stays at 5 + 94 + 5 from the 500-wide grid.
    session.resize(90, 400);
    EXPECT_EQ(session.selectedCell().value_or(-1), -1);
    EXPECT_EQ(hides.count(), 1);
    EXPECT_FLOAT_EQ(documentOf(session).gridCells[1].x, 5 + 99); // unchanged from the 500-wide layout
}

TEST(CollageSession, RefillAfterSpacingChangeRefitsOnceTheEventLoopRuns) {
    QTemporaryDir dir;
    CollageSession session;
    session.create(500, 400);
    ASSERT_TRUE(setCellPhoto(documentOf(session).gridCells[0],
                             writeSolidPhoto(dir, "a.png", {300, 200}, Qt::red), session.drawContext()));
    documentOf(session).spacingX = documentOf(session).spacingY = 30;
    // Raising the refit flag through the test access helper makes the Resize relayout below defer
    // the redraw, so the picture keeps its old width until the event loop runs.
    SessionTestAccess::refitPending(session) = 1;
    ASSERT_TRUE(session.cellPicture(0)); // shown before the spacing changes
    session.relayout(LayoutMode::Resize);
    const Cell& c = documentOf(session).gridCells[0];
    EXPECT_NE(session.cellPicture(0)->image.width(), int(c.width)); // drawn stretched until the refit
    // One event-loop pass runs the queued refit: the flag drops to 0 and the picture matches the
    // cell's integer size, which the 30-pixel spacing has made smaller.
    QCoreApplication::processEvents();
    EXPECT_EQ(SessionTestAccess::refitPending(session), 0);
    EXPECT_EQ(session.cellPicture(0)->image.size(), QSize(int(c.width), int(c.height)));
}

TEST(CollageSession, HitTestFindsTheTopmostCell) {
    CollageSession session;
    session.create(500, 400);
    // Column 2 begins at 5 + 2 × (94 + 5) = 203 and the point is in the second row, so with five
    // columns it hits index 1 × 5 + 2 = 7; a point in the spacing, or any point with no style,
    // gives nullopt rather than an index.
    EXPECT_EQ(session.hitTestCell({203 + 10, 103 + 10}), 7);
    EXPECT_EQ(session.hitTestCell({2, 2}), std::nullopt); // in the spacing
    documentOf(session).style = CollageStyle::None;
    EXPECT_EQ(session.hitTestCell({213, 113}), std::nullopt);
}

TEST(CollageSession, CellsAreDrawnAfreshOnceTheWindowStopsResizing) {
    CollageSession session;
    session.create(500, 400);
    QImage photo(600, 450, QImage::Format_ARGB32_Premultiplied);
    photo.fill(Qt::red);
    documentOf(session).gridCells[0].assignPhoto("a.jpg", photo, 600, 450, session.drawContext());
    // The crop box stands for a zoom; two quick resizes leave the picture 94 wide, the 500-wide
    // cell width, until a settle timer redraws it, and that redraw keeps the crop as it was.
    documentOf(session).gridCells[0].sourceRect = {100, 50, 300, 297}; // the user zoomed in
    ASSERT_TRUE(session.cellPicture(0));                               // and saw it
    session.resize(800, 640);
    session.resize(1000, 800);
    const Cell& c = documentOf(session).gridCells[0];
    EXPECT_EQ(session.cellPicture(0)->image.width(), 94); // stretched while the size is still changing
    // Waits for the settle timer, with room to spare on a busy machine.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return session.cellPicture(0)->image.size() == QSize(int(c.width), int(c.height)); }, 5000));
    EXPECT_EQ(c.sourceRect, (IntBox{100, 50, 300, 297})); // the framing stays
}

TEST(CollageSession, ScreenCachesStayWithinTheWindow) {
    // A panorama in a Free cell spreads far past the window; its cache must not follow it.
    CollageSession session;
    // Three panoramas up to 4000 wide, placed by a New Free layout, give cells larger than 1000 on
    // one side.
    session.create(300, 200);
    documentOf(session).style = CollageStyle::Free;
    documentOf(session).photoCount = 3;
    SessionTestAccess::waitingPhotos(session) = {
        {"a.jpg", QImage(3000, 50, QImage::Format_ARGB32_Premultiplied), 3000, 50},
        {"b.jpg", QImage(4000, 40, QImage::Format_ARGB32_Premultiplied), 4000, 40},
        {"c.jpg", QImage(3000, 50, QImage::Format_ARGB32_Premultiplied), 3000, 50}};
    session.layoutFree(LayoutMode::New);
    session.resize(240, 180);
    // After the window shrinks to 240 by 180 and the cells are redrawn, each picture must hold no
    // more than twice the window's pixels, 2 × 240 × 180 = 86,400, whatever the size of its cell.
    session.redrawCells();
    for (int i = 0; i < int(documentOf(session).freeCells.size()); ++i) {
        const Cell& c = documentOf(session).freeCells[size_t(i)];
        const QImage& cache = session.cellPicture(i)->image;
        EXPECT_GT(std::max(c.width, c.height), 1000); // the cell itself is huge
        EXPECT_LE(cache.width() * qint64(cache.height()), 2 * 240 * 180);
    }
}
