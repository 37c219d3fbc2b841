// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/collage_session.h"
#include "support/session_access.h"

#include <QSignalSpy>

#include <cmath>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// A seed whose first draw makes a split ratio of exactly 0.50.
std::uint32_t seedForHalfRatio() {
    // Tries seeds from 0 upward until the first draw, mapped as int(unit() * 20 + 45), gives 50.
    // For example, a draw of 0.27 gives 50.4, which becomes 50.
    for (std::uint32_t s = 0;; ++s) {
        Random r;
        r.seed(s);
        if (int(r.unit() * 20 + 45) == 50) return s;
    }
}

// Writes the page size, style and count straight into the document, then lays out a new classic
// tree. With the default spacing, the single cell sits at (5, 5) and is w - 10 by h - 10.
void oneClassicCell(CollageSession& session, int w, int h) {
    session.setFixedSeed(1);
    documentOf(session).clientWidth = w;
    documentOf(session).clientHeight = h;
    documentOf(session).style = CollageStyle::Classic;
    documentOf(session).photoCount = 1;
    session.layoutClassic(LayoutMode::New);
}

// Paths in freeCells order, which is the stacking order the arrange tests compare.
std::vector<QString> freePaths(const CollageSession& c) {
    std::vector<QString> out;
    for (const auto& cell : documentOf(c).freeCells)
        out.push_back(cell.path);
    return out;
}

// Five free cells on a 600 x 400 page with seed 3, named a to e by position, so any reordering
// reads as a string such as "abced".
void fiveFreeCells(CollageSession& session) {
    session.setFixedSeed(3);
    documentOf(session).clientWidth = 600;
    documentOf(session).clientHeight = 400;
    documentOf(session).style = CollageStyle::Free;
    documentOf(session).photoCount = 5;
    session.layoutFree(LayoutMode::New);
    for (int i = 0; i < 5; ++i)
        documentOf(session).freeCells[i].path = QString(QChar('a' + i));
}

} // namespace

// The content runs from y = 5 to 105. At ratio 0.50 the divider falls at 5 + 50 = 55, and the
// 5-pixel spacing is taken as 3 above and 2 below. So the first cell ends at 52, and the second
// starts at 57 and runs to 105.
TEST(CellEdits, SplitTopBottomLeavesTheSpacingBetween) {
    CollageSession session;
    oneClassicCell(session, 210, 110); // one cell at (5, 5) sized 200 x 100
    documentOf(session).classicCells[0].path = "kept.jpg";
    session.seedRandom(seedForHalfRatio());
    // Stays -1 if the signal never fires, so the later check also proves that it was emitted.
    int countWhenSignalled = -1;
    QObject::connect(&session, &CollageSession::classicCountChanged, [&](int split, int merged) {
        EXPECT_EQ(split, 1);
        EXPECT_EQ(merged, 0);
        countWhenSignalled = documentOf(session).photoCount;
    });
    session.splitCell({50, 50}, SplitOrientation::TopBottom);
    EXPECT_EQ(countWhenSignalled, 1); // told before the count changes
    EXPECT_EQ(documentOf(session).photoCount, 2);
    ASSERT_EQ(documentOf(session).classicCells.size(), 2u);
    const Cell& first = documentOf(session).classicCells[0];
    const Cell& second = documentOf(session).classicCells[1];
    EXPECT_EQ(first.path, "kept.jpg");
    EXPECT_FLOAT_EQ(first.y, 5);
    EXPECT_FLOAT_EQ(first.y + first.height, 5 + 47);
    EXPECT_FLOAT_EQ(second.y, 5 + 52);
    EXPECT_FLOAT_EQ(second.y + second.height, 105);
    EXPECT_TRUE(second.path.isEmpty());
    EXPECT_EQ(second.index, 1);
    EXPECT_TRUE(documentOf(session).classicNodes[0].isSplit);
}

// A 22-wide page leaves a 12-wide cell, which cannot be split left and right. Its 290-pixel height
// still allows a top/bottom split, and one more pixel of width, 13, is enough for left and right.
TEST(CellEdits, NarrowCellsCannotBeSplitAcross) {
    CollageSession session;
    oneClassicCell(session, 22, 300); // a cell 12 wide
    EXPECT_FALSE(session.canSplitCell({10, 100}, SplitOrientation::LeftRight));
    session.splitCell({10, 100}, SplitOrientation::LeftRight);
    EXPECT_EQ(documentOf(session).classicCells.size(), 1u);
    EXPECT_TRUE(session.canSplitCell({10, 100}, SplitOrientation::TopBottom));

    CollageSession wider;
    oneClassicCell(wider, 23, 300); // 13 wide
    EXPECT_TRUE(wider.canSplitCell({10, 100}, SplitOrientation::LeftRight));
    EXPECT_FALSE(wider.canSplitCell({500, 100}, SplitOrientation::LeftRight)); // outside every leaf
}

// Merging the left pane hands its area to its sibling. The right photo survives, is renumbered to
// index 0, and fills the whole 400 x 200 content area. The single count signal reports 1 merged.
TEST(CellEdits, MergeGivesTheNeighbourTheFreedArea) {
    CollageSession session;
    oneClassicCell(session, 410, 210);
    session.splitCell({100, 100}, SplitOrientation::LeftRight);
    documentOf(session).classicCells[1].path = "right.jpg";
    QSignalSpy counts(&session, &CollageSession::classicCountChanged);
    // One pixel inside the left cell's left edge hits that cell, whatever ratio the seed drew.
    const float leftX = documentOf(session).classicCells[0].x;
    session.mergeCell({leftX + 1, 100});
    ASSERT_EQ(documentOf(session).classicCells.size(), 1u);
    EXPECT_EQ(documentOf(session).classicCells[0].path, "right.jpg");
    EXPECT_EQ(documentOf(session).classicCells[0].index, 0);
    EXPECT_EQ(QRectF(documentOf(session).classicCells[0].rect()), QRectF(5, 5, 400, 200));
    EXPECT_EQ(documentOf(session).photoCount, 1);
    ASSERT_EQ(counts.count(), 1);
    EXPECT_EQ(counts[0][1].toInt(), 1);
    EXPECT_EQ(documentOf(session).classicNodes.size(), 1u);

    // Merging the only cell leaves no tree; splitting then finds nothing.
    session.mergeCell({100, 100});
    EXPECT_TRUE(documentOf(session).classicCells.empty());
    EXPECT_EQ(documentOf(session).classicRoot, -1);
    EXPECT_EQ(documentOf(session).photoCount, 0);
    session.splitCell({100, 100}, SplitOrientation::TopBottom);
    session.layoutClassic(LayoutMode::Resize);
    EXPECT_TRUE(documentOf(session).classicCells.empty());
}

// When the merged leaf's sibling is a split, that split takes the parent's place. It keeps its own
// orientation and ratio, spans the parent's rectangle, and its children are re-parented to the
// root.
TEST(CellEdits, MergeIntoAGroupKeepsItsProportions) {
    CollageSession session;
    oneClassicCell(session, 410, 210);
    session.splitCell({100, 100}, SplitOrientation::LeftRight); // left | right
    const float rightX = documentOf(session).classicCells[1].x;
    session.splitCell({rightX + 5, 100}, SplitOrientation::TopBottom); // right becomes top / bottom
    ASSERT_EQ(documentOf(session).classicCells.size(), 3u);
    const SplitNode* group = nullptr;
    for (const auto& n : documentOf(session).classicNodes)
        if (n.isSplit && n.orientation == SplitOrientation::TopBottom) group = &n;
    ASSERT_TRUE(group);
    const double ratio = group->ratio;

    session.mergeCell({10, 100}); // the left leaf: its sibling is the group
    ASSERT_EQ(documentOf(session).classicCells.size(), 2u);
    const SplitNode& root = documentOf(session).classicNodes[documentOf(session).classicRoot];
    // IntRect holds edges rather than a size: 405 - 5 = 400 wide and 205 - 5 = 200 tall.
    EXPECT_EQ(root.rect(), (IntRect{5, 5, 405, 205}));
    EXPECT_EQ(root.orientation, SplitOrientation::TopBottom);
    EXPECT_EQ(root.ratio, ratio);
    EXPECT_EQ(documentOf(session).classicNodes[root.first].parent, documentOf(session).classicRoot);
    for (const auto& c : documentOf(session).classicCells) {
        EXPECT_FLOAT_EQ(c.x, 5);
        EXPECT_FLOAT_EQ(c.width, 400);
    }
    EXPECT_EQ(documentOf(session).classicNodes.size(), 3u);
}

// The last cell in freeCells is topmost. In these cases, kind 1 moves the selection to the end,
// kind 2 one step toward it, kind 3 one step back and kind 4 to the front. The selection follows
// the moved photo, and every index is renumbered.
TEST(CellEdits, ArrangeMovesTheSelectedPhoto) {
    struct Case {
        int selected, kind;
        const char* order;
        int newSelection;
    };
    const Case cases[] = {
        {3, 2, "abced", 4}, // one step up, second-to-last becomes topmost
        {2, 2, "abdce", 3}, {1, 1, "acdeb", 4}, {3, 4, "dabce", 0}, {3, 3, "abdce", 2},
    };
    for (const Case& k : cases) {
        CollageSession session;
        fiveFreeCells(session);
        session.selectCell(k.selected);
        ASSERT_TRUE(session.canArrangeSelected(Arrange(k.kind)));
        session.arrangeSelected(Arrange(k.kind));
        QString order;
        for (const auto& c : documentOf(session).freeCells)
            order += c.path;
        EXPECT_EQ(order, k.order) << k.selected << " kind " << k.kind;
        EXPECT_EQ(session.selectedCell().value_or(-1), k.newSelection);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(documentOf(session).freeCells[i].index, i);
    }
    CollageSession session;
    fiveFreeCells(session);
    session.selectCell(4);
    // Kind 1 is refused for the last cell and kind 4 for the first, since neither would move
    // anything.
    EXPECT_FALSE(session.canArrangeSelected(Arrange(1)));
    session.selectCell(0);
    EXPECT_FALSE(session.canArrangeSelected(Arrange(4)));
    session.selectCell(-1);
    session.arrangeSelected(Arrange(1)); // disabled: nothing happens
    EXPECT_EQ(freePaths(session), (std::vector<QString>{"a", "b", "c", "d", "e"}));
}

// Deleting a plain free photo removes it, keeps every other photo's centre, renumbers the cells,
// lowers the count and clears the selection.
TEST(CellEdits, DeleteKeepsPlainFreePhotosWhereTheyAre) {
    CollageSession session;
    fiveFreeCells(session);
    const QPointF d = documentOf(session).freeCells[3].center();
    session.selectCell(1);
    session.deleteSelectedPhoto();
    EXPECT_EQ(freePaths(session), (std::vector<QString>{"a", "c", "d", "e"}));
    EXPECT_EQ(documentOf(session).freeCells[2].center(), d);
    EXPECT_EQ(documentOf(session).freeCells[2].index, 2);
    EXPECT_EQ(documentOf(session).photoCount, 4);
    EXPECT_EQ(session.selectedCell().value_or(-1), -1);

    // In the circular shape the remaining photos are laid out again. Three cells give sqrt(400 *
    // 400 / 3), about 230.94.
    documentOf(session).circularShape = true;
    session.layoutFree(LayoutMode::Shape);
    session.selectCell(0);
    session.deleteSelectedPhoto();
    EXPECT_EQ(documentOf(session).freeCells.size(), 3u);
    EXPECT_NEAR(documentOf(session).circleCellSize, std::sqrt(400.0 * 400 / 3),
                0.01); // re-arranged for three

    documentOf(session).style = CollageStyle::Grid; // only in the Free style
    session.selectCell(0);
    session.deleteSelectedPhoto();
    EXPECT_EQ(documentOf(session).freeCells.size(), 3u);
}

// Eight seeds run 150 random edits each. After every edit, the free cell count must equal
// photoCount, indices must equal positions, and positions and widths must be finite. Selecting -1
// on an empty page exercises the operations with no selection.
TEST(CellEdits, RandomFreeEditsKeepIndicesAndCounts) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        CollageSession session;
        fiveFreeCells(session);
        Random pick;
        pick.seed(seed);
        for (int step = 0; step < 150; ++step) {
            const int n = int(documentOf(session).freeCells.size());
            session.selectCell(n > 0 ? pick.next() % n : -1);
            switch (pick.next() % 7) {
            case 0:
                session.deleteSelectedPhoto();
                break;
            case 1:
                session.arrangeSelected(Arrange(1 + pick.next() % 4));
                break;
            case 2:
                documentOf(session).photoCount = pick.next() % 30;
                session.layoutFree(LayoutMode::Count);
                break;
            case 3:
                documentOf(session).circularShape = pick.next() % 2;
                documentOf(session).heartShape = documentOf(session).circularShape ? 0 : pick.next() % 2;
                session.layoutFree(LayoutMode::Shape);
                break;
            case 4:
                session.resize(100 + pick.next() % 800, 100 + pick.next() % 600);
                break;
            case 5:
                session.shuffle();
                break;
            default:
                session.layoutFree(LayoutMode::New);
                break;
            }
            ASSERT_EQ(int(documentOf(session).freeCells.size()), documentOf(session).photoCount)
                << "seed " << seed << " step " << step;
            for (int i = 0; i < int(documentOf(session).freeCells.size()); ++i) {
                ASSERT_EQ(documentOf(session).freeCells[i].index, i);
                ASSERT_TRUE(std::isfinite(documentOf(session).freeCells[i].x) &&
                            std::isfinite(documentOf(session).freeCells[i].width));
            }
        }
    }
}
