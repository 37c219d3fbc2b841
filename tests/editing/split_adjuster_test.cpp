// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/split_adjuster.h"
#include "overlay_canvases.h"
#include "support/session_access.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// One divider across a node 200 pixels high at ratio 0.5, one pane on each side.
NodeList twoPanes(SplitOrientation orientation = SplitOrientation::TopBottom) {
    // Entry 0 is the split and names entries 1 and 2 as its sides; those leaves hold cells 0 and
    // 1, so cell 0 is the upper (or left) pane and cell 1 the lower (or right) one.
    return {splitOf(orientation, 0.5, 1, 2), leafOf(0, 0), leafOf(1, 0)};
}
// Left 20, top 10, right 220, bottom 210, with right and bottom exclusive: 200 by 200, so ratio
// 0.5 puts a top-bottom divider at y = 10 + 100 = 110.
const IntRect kArea{20, 10, 220, 210};

// The lower side split again at 0.8: an 80-pixel pane at the divider, a 20-pixel one below it.
NodeList deeperBelow() {
    // Entry 0 puts cell 0 (entry 2) above and the inner split (entry 1) below; the lower side is
    // 100 high, so the inner divider sits at 110 + 80 = 190, between cell 1 (80 high) and cell 2
    // (20 high).
    return {splitOf(SplitOrientation::TopBottom, 0.5, 2, 1),
            splitOf(SplitOrientation::TopBottom, 0.8, 3, 4, 0), leafOf(0, 0), leafOf(1, 1), leafOf(2, 1)};
}

// Reads the laid-out height of a cell, truncated to whole pixels.
int paneHeight(const CollageSession& c, int cell) {
    return int(documentOf(c).classicCells[size_t(cell)].height);
}

} // namespace

TEST(SplitAdjuster, TheBarCoversTheTwoRowsAroundTheDivider) {
    CollageSession session;
    classicTree(session, twoPanes(), kArea, 0);
    // Rows 99 and 100 of the node.
    EXPECT_EQ(dividerBar(documentOf(session), 0), (IntRect{20, 109, 220, 111}));
    // Sideways in a 200 x 100 area the divider is at x = 20 + 100 = 120, so the bar takes columns
    // 119 and 120 over the full height.
    classicTree(session, twoPanes(SplitOrientation::LeftRight), {20, 10, 220, 110}, 0);
    EXPECT_EQ(dividerBar(documentOf(session), 0), (IntRect{119, 10, 121, 110}));
}

TEST(SplitAdjuster, TheWholeGapBetweenTheSidesFindsTheDivider) {
    struct Case {
        int gap;
        int firstRow, lastRow; // rows that find the divider
    };
    // A 5-pixel gap: the upper pane ends 3 pixels above the divider, the lower starts 2 below.
    for (const Case& k : {Case{0, 109, 110}, Case{5, 107, 111}, Case{12, 104, 115}}) {
        CollageSession session;
        classicTree(session, twoPanes(), kArea, k.gap);
        // Rows 95 to 124 reach past the widest band on both sides. The band is the whole gap
        // around the divider: for gap 12 it runs from 110 - 6 = 104 to 110 + 6 - 1 = 115.
        for (int y = 95; y < 125; ++y) {
            const bool inside = y >= k.firstRow && y <= k.lastRow;
            EXPECT_EQ(splitNodeAt(documentOf(session), {60, y}),
                      inside ? std::optional<int>(0) : std::nullopt)
                << "gap " << k.gap << " row " << y;
        }
        // x = 19 is just left of the area and x = 220 is its exclusive right edge, so the
        // divider's row finds nothing there.
        EXPECT_EQ(splitNodeAt(documentOf(session), {19, 109}), std::nullopt);
        EXPECT_EQ(splitNodeAt(documentOf(session), {220, 109}), std::nullopt);
    }
}

TEST(SplitAdjuster, HoverFindsTheFirstSplitNodeOnlyInClassic) {
    CollageSession session;
    classicTree(session, deeperBelow(), kArea, 0);
    // Row 110 is on the root divider and row 189 on the inner one at 190, while row 150 lies
    // inside the 80-pixel pane.
    EXPECT_EQ(splitNodeAt(documentOf(session), {60, 110}), 0);
    EXPECT_EQ(splitNodeAt(documentOf(session), {60, 189}), 1);
    EXPECT_EQ(splitNodeAt(documentOf(session), {60, 150}), std::nullopt);
    SplitAdjuster a(session);
    ASSERT_TRUE(a.place(1));
    EXPECT_EQ(a.cursorFor(Handle::Bar), Qt::SizeVerCursor);
    // The failed place leaves the adjuster unbound rather than still on node 1.
    EXPECT_FALSE(a.place(2)); // a leaf
    EXPECT_FALSE(a.isBound());
    documentOf(session).style = CollageStyle::Grid;
    // Outside the Classic style no divider is found, even on the root divider's row.
    EXPECT_EQ(splitNodeAt(documentOf(session), {60, 110}), std::nullopt);
    EXPECT_EQ(dividerCursor(SplitOrientation::LeftRight), Qt::SizeHorCursor);
    documentOf(session).style = CollageStyle::Classic;
    EXPECT_EQ(dividerCursor(documentOf(session), 1), Qt::SizeVerCursor);
    // Entry 3 is a leaf, so it gets the plain arrow.
    EXPECT_EQ(dividerCursor(documentOf(session), 3), Qt::ArrowCursor);
}

TEST(SplitAdjuster, DraggingTheDividerThirtyPixelsStoresRatio065) {
    CollageSession session;
    classicTree(session, twoPanes(), kArea, 0);
    SplitAdjuster a(session);
    ASSERT_TRUE(a.place(0));
    EXPECT_TRUE(a.isShown());
    ASSERT_EQ(a.hitTest({60, 110}), Handle::Bar);
    ASSERT_TRUE(a.press({60, 110}));
    // The pointer goes from 110 to 140, so the upper pane becomes 140 - 10 = 130 of 200 (ratio
    // 0.65) and the lower one 70.
    a.move({60, 125}, true);
    a.move({60, 140}, true);
    EXPECT_EQ(a.barRect(), (IntRect{20, 139, 220, 141}));
    // Both sides follow live; the ratio waits for the release.
    EXPECT_EQ(paneHeight(session, 0), 130);
    EXPECT_EQ(paneHeight(session, 1), 70);
    EXPECT_EQ(documentOf(session).classicNodes[0].ratio, 0.5);
    a.release({60, 140});
    EXPECT_EQ(documentOf(session).classicNodes[0].ratio, 0.65);
    EXPECT_EQ(paneHeight(session, 0), 130);
    // After the release the bar is hidden but stays bound, so a hit test finds nothing until place
    // shows it again.
    EXPECT_FALSE(a.isShown());
    EXPECT_TRUE(a.isBound());
    EXPECT_EQ(a.hitTest({60, 140}), Handle::None);
    ASSERT_EQ(session.history().stack().count(), 1);
    EXPECT_EQ(session.history().stack().text(0), QStringLiteral("Move Divider"));
    // Shown again over the node, the bar stands where the ratio puts it.
    ASSERT_TRUE(a.place(0));
    EXPECT_EQ(a.barRect(), (IntRect{20, 139, 220, 141}));
}

TEST(SplitAdjuster, ARefusedMoveKeepsTheLastPlaceAndMovingBackWorksAtOnce) {
    CollageSession session;
    classicTree(session, twoPanes(), kArea, 0);
    SplitAdjuster a(session);
    a.place(0);
    a.press({60, 110});
    // The lower pane ends at 210: the divider at 200 leaves 10; at 206 it would leave 4, below the
    // 5 that the next step accepts.
    a.move({60, 200}, true); // the lower pane 10 high
    EXPECT_EQ(paneHeight(session, 1), 10);
    a.move({60, 206}, true); // it would be 4: refused
    EXPECT_EQ(paneHeight(session, 1), 10);
    // The refused move leaves the bar on rows 199 and 200.
    EXPECT_EQ(a.barRect().top, 199);
    a.move({60, 205}, true); // 5 from the last accepted place: allowed, 5 high
    EXPECT_EQ(paneHeight(session, 1), 5);
    a.move({60, 190}, true); // back at once
    // No catching up is needed after a refusal: 210 - 190 = 20 at once.
    EXPECT_EQ(paneHeight(session, 1), 20);
    EXPECT_EQ(a.barRect().top, 189);
}

TEST(SplitAdjuster, TheSmallestPaneAnywhereOnASideLimitsTheDivider) {
    CollageSession session;
    classicTree(session, deeperBelow(), kArea, 0);
    ASSERT_EQ(paneHeight(session, 1), 80); // next to the divider
    ASSERT_EQ(paneHeight(session, 2), 20); // further down
    SplitAdjuster a(session);
    a.place(0);
    a.press({60, 110});
    // The step is checked as if the smallest pane on the shrinking side took all of it: 20 - 16 =
    // 4 is refused and the upper pane stays at 100, while 20 - 15 = 5 passes.
    a.move({60, 126}, true); // 16 down: the far pane would be 4
    EXPECT_EQ(paneHeight(session, 0), 100);
    a.move({60, 125}, true); // 15 down: the lower side is laid out again in proportion
    EXPECT_EQ(paneHeight(session, 0), 115);
    // The lower side, now 85, is divided at 0.8 again into 68 and 17, so the far pane ends above
    // the 5 the check used.
    EXPECT_EQ(paneHeight(session, 1), 68);
    EXPECT_EQ(paneHeight(session, 2), 17);
}

TEST(SplitAdjuster, AVerticalDividerMovesSideways) {
    CollageSession session;
    classicTree(session, twoPanes(SplitOrientation::LeftRight), kArea, 4);
    SplitAdjuster a(session);
    a.place(0);
    const IntRect band = dividerBand(documentOf(session), 0);
    // Gap 4 leaves 2 on each side of x = 120, and the band spans the whole gap, columns 118 to
    // 121.
    EXPECT_EQ(band, (IntRect{118, 10, 122, 210}));
    ASSERT_TRUE(a.press({118, 50}));
    // A press on the band's first column is taken; moving 40 left puts the divider at 80, which is
    // 60 of the 200 from the left edge, and the change in y is ignored.
    a.move({78, 60}, true);
    a.release({78, 60});
    EXPECT_EQ(documentOf(session).classicNodes[0].ratio, 60 / 200.0);
    // The left cell loses half the gap: 60 - 2 = 58.
    EXPECT_EQ(documentOf(session).classicCells[0].width, 58.0f);
}

TEST(SplitAdjuster, APressOffTheBandOrWhileHiddenDoesNothing) {
    CollageSession session;
    classicTree(session, twoPanes(), kArea, 0);
    SplitAdjuster a(session);
    EXPECT_FALSE(a.press({60, 110})); // unbound
    a.place(0);
    // y = 60 lies inside the upper pane, off the band.
    EXPECT_FALSE(a.press({60, 60}));
    a.hide();
    EXPECT_FALSE(a.press({60, 110}));
    EXPECT_TRUE(a.isBound());
    // None of the refused presses opened a gesture on the session.
    EXPECT_FALSE(session.inGesture());
}

TEST(SplitAdjuster, EscapePutsTheDividerBackWithNoHistory) {
    CollageSession session;
    classicTree(session, deeperBelow(), kArea, 5);
    const CollageDocument before = documentOf(session);
    SplitAdjuster a(session);
    a.place(0);
    const IntRect bar = a.barRect();
    a.press({60, 110});
    // Ten pixels up changes the layout, so the later equality shows that cancel restores every
    // cell, including those of the nested split.
    a.move({60, 100}, true);
    ASSERT_FALSE(documentOf(session) == before);
    a.cancel();
    EXPECT_TRUE(documentOf(session) == before);
    EXPECT_EQ(a.barRect(), bar);
    EXPECT_FALSE(a.isPressed());
    EXPECT_EQ(session.history().stack().count(), 0);
}

TEST(SplitAdjuster, AClickOnTheBarLeavesTheRatioAsItWas) {
    CollageSession session;
    NodeList nodes = twoPanes();
    nodes[0].ratio = 0.47; // 94 of 200 pixels: the bar cannot express 0.47 exactly
    classicTree(session, nodes, {20, 10, 220, 213}, 0);
    SplitAdjuster a(session);
    a.place(0);
    const QPoint onBar(60, a.barRect().top);
    // The 30-pixel move runs along a top-bottom divider, so the divider does not move; the release
    // keeps 0.47 instead of storing a ratio read back from the bar's whole-pixel position, and
    // records no entry.
    drag(a, onBar, {onBar + QPoint(30, 0)});
    EXPECT_EQ(documentOf(session).classicNodes[0].ratio, 0.47);
    EXPECT_EQ(session.history().stack().count(), 0);
}

TEST(SplitAdjuster, ANodeThatIsGoneUnbinds) {
    CollageSession session;
    classicTree(session, twoPanes(), kArea, 0);
    SplitAdjuster a(session);
    a.place(0);
    // The merge at (60, 50), in the upper pane, removes the split node; nothing is called on the
    // adjuster, yet it finds the node gone.
    session.mergeCell(QPointF(60, 50));
    EXPECT_FALSE(a.isBound());
    EXPECT_FALSE(a.isShown());
    EXPECT_FALSE(a.press({60, 110}));
}

TEST(SplitAdjuster, PaintsOutlineBarAndGrip) {
    CollageSession session;
    classicTree(session, twoPanes(), kArea, 0);
    SplitAdjuster a(session);
    a.place(0);
    QImage target(400, 300, QImage::Format_ARGB32_Premultiplied);
    auto paint = [&] {
        target.fill(Qt::white);
        QPainter g(&target);
        a.paint(g);
    };
    paint();
    // The bar fills rows 109 and 110 across the node, and row 111 stays white.
    EXPECT_EQ(target.pixel(60, 109), kSplitBarColor);
    EXPECT_EQ(target.pixel(60, 110), kSplitBarColor);
    EXPECT_EQ(target.pixel(60, 111), 0xFFFFFFFFu);
    const QColor outline = QColor::fromRgba(target.pixel(20, 50)); // half green over white
    EXPECT_EQ(outline.green(), 255);
    EXPECT_NEAR(outline.red(), 128, 3);
    // The outline is two pixels wide on the node's left edge, at x = 20 and 21.
    EXPECT_EQ(target.pixel(20, 50), target.pixel(21, 50));
    EXPECT_EQ(target.pixel(22, 50), 0xFFFFFFFFu);

    a.press({60, 110});
    // The drag moves the bar 20 down, to rows 129 and 130, and the pointer 20 right; the grip is
    // drawn at the pointer, (80, 130).
    a.move({80, 130}, true);
    paint();
    EXPECT_EQ(target.pixel(80, 130), kSplitBarColor); // the grip under the pointer
    EXPECT_EQ(target.pixel(20, 50), 0xFFFFFFFFu);     // no outline while dragging
    // x = 30 is away from the grip, so this pixel is the bar itself on its new row 129.
    EXPECT_EQ(target.pixel(30, 129), kSplitBarColor);
}
