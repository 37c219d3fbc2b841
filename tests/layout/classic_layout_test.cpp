// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/split_node.h"
#include "session/collage_session.h"
#include "support/session_access.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Sets the seed, page size, style and count directly, then builds a new classic tree.
void enterClassic(CollageSession& session, int w, int h, int count, std::uint32_t seed = 42) {
    session.setFixedSeed(seed);
    documentOf(session).clientWidth = w;
    documentOf(session).clientHeight = h;
    documentOf(session).style = CollageStyle::Classic;
    documentOf(session).rows = documentOf(session).cols = -1;
    documentOf(session).photoCount = count;
    session.layoutClassic(LayoutMode::New);
}

// Rounds the float cell to whole pixels through QRectF::toRect.
QRect rectOf(const Cell& c) {
    return QRectF(c.x, c.y, c.width, c.height).toRect();
}

std::vector<QRect> cellRects(const CollageSession& session) {
    std::vector<QRect> out;
    for (const auto& c : documentOf(session).classicCells)
        out.push_back(rectOf(c));
    return out;
}

// The tree's invariants: leaves and cells match one to one, indices are positions, panes lie
// in the content area without overlapping, siblings are separated by the spacing.
void expectSoundMosaic(const CollageSession& session, const std::string& what) {
    SCOPED_TRACE(what);
    int splits = 0;
    std::vector<int> leafCells;
    const NodeList& nodes = documentOf(session).classicNodes;
    bool leavesStarted = false;
    // The node list must hold every split before any leaf. Each split's children must point back
    // to it, and the gap is measured from the first child's far edge to the second's near edge.
    for (const auto& n : documentOf(session).classicNodes) {
        if (n.isSplit) {
            EXPECT_FALSE(leavesStarted) << "split nodes come first";
            ++splits;
            ASSERT_TRUE(n.first >= 0 && n.second >= 0);
            const SplitNode& a = nodes[n.first];
            const SplitNode& b = nodes[n.second];
            EXPECT_TRUE(&nodes[a.parent] == &n && &nodes[b.parent] == &n);
            const int gap =
                n.orientation == SplitOrientation::TopBottom ? b.top - a.bottom : b.left - a.right;
            // A subtree laid out again after a merge keeps its first child's gap half on both
            // sides: with an odd spacing that gap is one pixel wider.
            EXPECT_TRUE(gap == n.spacing || gap == n.spacing + 1) << gap << " vs " << n.spacing;
        } else {
            leavesStarted = true;
            // Leaves without a cell are skipped, so only leaves holding a cell are matched against
            // the cell list.
            if (n.cell >= 0) leafCells.push_back(n.cell);
        }
    }
    EXPECT_EQ(leafCells.size(), documentOf(session).classicCells.size());
    for (size_t i = 0; i < documentOf(session).classicCells.size(); ++i) {
        EXPECT_EQ(documentOf(session).classicCells[i].index, int(i));
        EXPECT_EQ(std::count(leafCells.begin(), leafCells.end(), int(i)), 1);
    }
    // Content area containment and the no-overlap check use the rounded rectangles.
    const QRect area = documentOf(session).classicContentArea().toQRect();
    const auto rects = cellRects(session);
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(area.contains(rects[i])) << i;
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].intersects(rects[j])) << i << "," << j;
    }
}

} // namespace

// Left margin 10 plus half the spacing puts the cell at x = 15, and its width is 600 - 10 - 10 =
// 580. With no top or bottom margin, the height is 400 - 10 = 390.
TEST(ClassicLayout, OneCellCoversTheAreaInsideTheSpacing) {
    CollageSession session;
    documentOf(session).marginLeft = 10;
    enterClassic(session, 600, 400, 1);
    ASSERT_EQ(documentOf(session).classicCells.size(), 1u);
    EXPECT_EQ(rectOf(documentOf(session).classicCells[0]), QRect(15, 5, 580, 390));
    EXPECT_EQ(documentOf(session).classicCells[0].cropToCell, 1);
}

// The content area is 590 wide. The left pane's share counts its 3-pixel half of the gap, so share
// = (a.width + 3) / 590, which must stay within 0.44 to 0.65 for seeds 1 to 39.
TEST(ClassicLayout, TwoCellsSplitTheLongerSide) {
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        CollageSession session;
        enterClassic(session, 600, 400, 2, seed);
        ASSERT_EQ(documentOf(session).classicCells.size(), 2u);
        const QRect a = rectOf(documentOf(session).classicCells[0]);
        const QRect b = rectOf(documentOf(session).classicCells[1]);
        EXPECT_EQ(a.top(), b.top());
        EXPECT_EQ(b.left() - (a.left() + a.width()), 5); // 3 on the left side, 2 on the right
        const double share = (a.width() + 3) / 590.0;
        EXPECT_GE(share, 0.44);
        EXPECT_LE(share, 0.65);
    }
}

TEST(ClassicLayout, SeededMosaicsAreReproducible) {
    CollageSession a, b, c;
    enterClassic(a, 800, 600, 17, 99);
    enterClassic(b, 800, 600, 17, 99);
    enterClassic(c, 800, 600, 17, 100);
    EXPECT_EQ(cellRects(a), cellRects(b));
    EXPECT_NE(cellRects(a), cellRects(c));
}

// Very wide, very tall and odd-sized pages, with margins and spacing derived from the count, each
// go through a new layout, a count change to (count * 3) % 101 and a 37-pixel wider resize. Fewer
// cells than photos is allowed, because splits can be refused.
TEST(ClassicLayout, ManyRandomMosaicsKeepEveryInvariant) {
    const QSize pages[] = {{600, 400}, {1000, 160}, {130, 900}, {301, 299}};
    for (const QSize page : pages)
        for (int count = 0; count <= 100; count += 7)
            for (std::uint32_t seed : {1u, 77u, 4242u}) {
                CollageSession session;
                documentOf(session).marginLeft = count % 3 * 10;
                documentOf(session).marginBottom = count % 4 * 13;
                documentOf(session).spacingX = documentOf(session).spacingY = count % 9;
                enterClassic(session, page.width(), page.height(), count, seed);
                const std::string what = std::to_string(page.width()) + "x" + std::to_string(page.height()) +
                                         " n=" + std::to_string(count) + " seed=" + std::to_string(seed);
                EXPECT_LE(documentOf(session).classicCells.size(), size_t(count));
                expectSoundMosaic(session, what);
                documentOf(session).photoCount = (count * 3) % 101;
                session.layoutClassic(LayoutMode::Count);
                expectSoundMosaic(session, what + " count");
                documentOf(session).clientWidth += 37;
                session.layoutClassic(LayoutMode::Resize);
                expectSoundMosaic(session, what + " resize");
            }
}

// Thirty panes cannot fit on a 60 x 50 page. The test checks that the waiting queue is emptied and
// that the cells that do exist receive p0, p1 and so on in order.
TEST(ClassicLayout, RefusedSplitsStillPlaceThePhotos) {
    CollageSession session;
    for (int i = 0; i < 30; ++i)
        SessionTestAccess::waitingPhotos(session).push_back({QStringLiteral("p%1").arg(i), {}, 0, 0});
    enterClassic(session, 60, 50, 30); // far too small for 30 panes
    ASSERT_GT(documentOf(session).classicCells.size(), 0u);
    ASSERT_LT(documentOf(session).classicCells.size(), 30u);
    EXPECT_TRUE(SessionTestAccess::waitingPhotos(session).empty());
    for (size_t i = 0; i < documentOf(session).classicCells.size(); ++i)
        EXPECT_EQ(documentOf(session).classicCells[i].path, QStringLiteral("p%1").arg(i));
}

// After the page doubles in size, every split keeps its exact ratio. The divider's position,
// (bar.top + 1 - top) / height or its left-right equivalent, must lie within 0.01 of that ratio,
// and the root's right edge moves to 1200 - 5.
TEST(ClassicLayout, ResizeKeepsEveryDividerAtItsFraction) {
    CollageSession session;
    enterClassic(session, 600, 400, 8);
    std::vector<double> ratios;
    for (const auto& n : documentOf(session).classicNodes)
        if (n.isSplit) ratios.push_back(n.ratio);
    documentOf(session).clientWidth = 1200;
    documentOf(session).clientHeight = 800;
    session.layoutClassic(LayoutMode::Resize);
    size_t k = 0;
    for (const auto& n : documentOf(session).classicNodes) {
        if (!n.isSplit) continue;
        EXPECT_EQ(n.ratio, ratios[k++]);
        const IntRect bar = dividerRect(n);
        const double at = n.orientation == SplitOrientation::TopBottom
                              ? double(bar.top + 1 - n.top) / (n.bottom - n.top)
                              : double(bar.left + 1 - n.left) / (n.right - n.left);
        EXPECT_NEAR(at, n.ratio, 0.01);
    }
    expectSoundMosaic(session, "after resize");
    EXPECT_EQ(documentOf(session).classicNodes[documentOf(session).classicRoot].right, 1195);
}

// Going from 6 to 7 adds a seventh, empty cell. Going back to 6 draws a different tree, yet p0 to
// p5 keep their order.
TEST(ClassicLayout, CountChangeDrawsANewTreeWithThePhotosInOrder) {
    CollageSession session;
    session.setFixedSeed(5);
    for (int i = 0; i < 6; ++i)
        SessionTestAccess::waitingPhotos(session).push_back({QStringLiteral("p%1").arg(i), {}, 0, 0});
    enterClassic(session, 800, 600, 6, 5);
    const auto six = cellRects(session);
    documentOf(session).photoCount = 7;
    session.layoutClassic(LayoutMode::Count);
    ASSERT_EQ(documentOf(session).classicCells.size(), 7u);
    EXPECT_TRUE(documentOf(session).classicCells[6].path.isEmpty());
    documentOf(session).photoCount = 6;
    session.layoutClassic(LayoutMode::Count);
    EXPECT_NE(cellRects(session), six);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(documentOf(session).classicCells[i].path, QStringLiteral("p%1").arg(i));
}

// A lone leaf reports its own size. For a tree, the minimum width and minimum height are taken
// separately over all leaves, starting from 5000 x 5000, with float sizes truncated to int.
TEST(ClassicLayout, SmallestLeafStartsFrom5000) {
    const NodeList leaf{SplitNode(IntRect{0, 0, 30, 20}, 5)};
    EXPECT_EQ(smallestLeaf(leaf, 0), QSize(30, 20));
    CollageSession session;
    enterClassic(session, 600, 400, 5);
    QSize expected(5000, 5000);
    for (const auto& c : documentOf(session).classicCells)
        expected =
            QSize(std::min(expected.width(), int(c.width)), std::min(expected.height(), int(c.height)));
    EXPECT_EQ(smallestLeaf(documentOf(session).classicNodes, documentOf(session).classicRoot), expected);
}

// Random splits, merges, resizes and shuffles at random points must keep the cell count equal to
// photoCount, never below zero, and keep every tree invariant. The test returns at the first
// failure so a broken tree does not flood the output.
TEST(ClassicLayout, RandomSplitsMergesAndResizesKeepEveryInvariant) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        CollageSession session;
        enterClassic(session, 640, 480, int(seed % 6), seed);
        Random pick;
        pick.seed(seed * 7919);
        for (int step = 0; step < 120; ++step) {
            const QPointF p(pick.unit() * documentOf(session).clientWidth,
                            pick.unit() * documentOf(session).clientHeight);
            const int what = pick.next() % 10;
            if (what < 4)
                session.splitCell(p, what % 2 ? SplitOrientation::LeftRight : SplitOrientation::TopBottom);
            else if (what < 8)
                session.mergeCell(p);
            else if (what == 8)
                session.resize(200 + pick.next() % 900, 150 + pick.next() % 700);
            else
                session.shuffle();
            ASSERT_EQ(int(documentOf(session).classicCells.size()),
                      std::max(documentOf(session).photoCount, 0))
                << "seed " << seed << " step " << step;
            expectSoundMosaic(session, "seed " + std::to_string(seed) + " step " + std::to_string(step));
            if (HasFatalFailure() || HasFailure()) return;
        }
    }
}
