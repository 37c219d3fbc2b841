// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/collage_session.h"

#include <QSignalSpy>

#include <cmath>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// A seed whose first draw makes a split ratio of exactly 0.50.
std::uint32_t seedForHalfRatio() {
    for (std::uint32_t s = 0;; ++s) {
        Random r;
        r.seed(s);
        if (int(r.unit() * 20 + 45) == 50) return s;
    }
}

void oneClassicCell(CollageSession& session, int w, int h) {
    session.fixedSeed = 1;
    session.doc.clientWidth = w;
    session.doc.clientHeight = h;
    session.doc.style = CollageStyle::Classic;
    session.doc.photoCount = 1;
    session.layoutClassic(LayoutMode::New);
}

std::vector<QString> freePaths(const CollageSession& c) {
    std::vector<QString> out;
    for (const auto& cell : c.doc.freeCells)
        out.push_back(cell.path);
    return out;
}

void fiveFreeCells(CollageSession& session) {
    session.fixedSeed = 3;
    session.doc.clientWidth = 600;
    session.doc.clientHeight = 400;
    session.doc.style = CollageStyle::Free;
    session.doc.photoCount = 5;
    session.layoutFree(LayoutMode::New);
    for (int i = 0; i < 5; ++i)
        session.doc.freeCells[i].path = QString(QChar('a' + i));
}

} // namespace

TEST(CellEdits, SplitTopBottomLeavesTheSpacingBetween) {
    CollageSession session;
    oneClassicCell(session, 210, 110); // one cell at (5, 5) sized 200 x 100
    session.doc.classicCells[0].path = "kept.jpg";
    session.random.seed(seedForHalfRatio());
    int countWhenSignalled = -1;
    QObject::connect(&session, &CollageSession::classicCountChanged, [&](int split, int merged) {
        EXPECT_EQ(split, 1);
        EXPECT_EQ(merged, 0);
        countWhenSignalled = session.doc.photoCount;
    });
    session.splitCell({50, 50}, kSplitTopBottom);
    EXPECT_EQ(countWhenSignalled, 1); // told before the count changes
    EXPECT_EQ(session.doc.photoCount, 2);
    ASSERT_EQ(session.doc.classicCells.size(), 2u);
    const Cell& first = session.doc.classicCells[0];
    const Cell& second = session.doc.classicCells[1];
    EXPECT_EQ(first.path, "kept.jpg");
    EXPECT_FLOAT_EQ(first.y, 5);
    EXPECT_FLOAT_EQ(first.y + first.height, 5 + 47);
    EXPECT_FLOAT_EQ(second.y, 5 + 52);
    EXPECT_FLOAT_EQ(second.y + second.height, 105);
    EXPECT_TRUE(second.path.isEmpty());
    EXPECT_EQ(second.index, 1);
    EXPECT_TRUE(session.doc.classicNodes[0].isSplit);
}

TEST(CellEdits, NarrowCellsCannotBeSplitAcross) {
    CollageSession session;
    oneClassicCell(session, 22, 300); // a cell 12 wide
    EXPECT_FALSE(session.canSplitCell({10, 100}, kSplitLeftRight));
    session.splitCell({10, 100}, kSplitLeftRight);
    EXPECT_EQ(session.doc.classicCells.size(), 1u);
    EXPECT_TRUE(session.canSplitCell({10, 100}, kSplitTopBottom));

    CollageSession wider;
    oneClassicCell(wider, 23, 300); // 13 wide
    EXPECT_TRUE(wider.canSplitCell({10, 100}, kSplitLeftRight));
    EXPECT_FALSE(wider.canSplitCell({500, 100}, kSplitLeftRight)); // outside every leaf
}

TEST(CellEdits, MergeGivesTheNeighbourTheFreedArea) {
    CollageSession session;
    oneClassicCell(session, 410, 210);
    session.splitCell({100, 100}, kSplitLeftRight);
    session.doc.classicCells[1].path = "right.jpg";
    QSignalSpy counts(&session, &CollageSession::classicCountChanged);
    const float leftX = session.doc.classicCells[0].x;
    session.mergeCell({leftX + 1, 100});
    ASSERT_EQ(session.doc.classicCells.size(), 1u);
    EXPECT_EQ(session.doc.classicCells[0].path, "right.jpg");
    EXPECT_EQ(session.doc.classicCells[0].index, 0);
    EXPECT_EQ(QRectF(session.doc.classicCells[0].rect()), QRectF(5, 5, 400, 200));
    EXPECT_EQ(session.doc.photoCount, 1);
    ASSERT_EQ(counts.count(), 1);
    EXPECT_EQ(counts[0][1].toInt(), 1);
    EXPECT_EQ(session.doc.classicNodes.size(), 1u);

    // Merging the only cell leaves no tree; splitting then finds nothing.
    session.mergeCell({100, 100});
    EXPECT_TRUE(session.doc.classicCells.empty());
    EXPECT_EQ(session.doc.classicRoot, -1);
    EXPECT_EQ(session.doc.photoCount, 0);
    session.splitCell({100, 100}, kSplitTopBottom);
    session.layoutClassic(LayoutMode::Resize);
    EXPECT_TRUE(session.doc.classicCells.empty());
}

TEST(CellEdits, MergeIntoAGroupKeepsItsProportions) {
    CollageSession session;
    oneClassicCell(session, 410, 210);
    session.splitCell({100, 100}, kSplitLeftRight); // left | right
    const float rightX = session.doc.classicCells[1].x;
    session.splitCell({rightX + 5, 100}, kSplitTopBottom); // right becomes top / bottom
    ASSERT_EQ(session.doc.classicCells.size(), 3u);
    const SplitNode* group = nullptr;
    for (const auto& n : session.doc.classicNodes)
        if (n.isSplit && n.orientation == kSplitTopBottom) group = &n;
    ASSERT_TRUE(group);
    const double ratio = group->ratio;

    session.mergeCell({10, 100}); // the left leaf: its sibling is the group
    ASSERT_EQ(session.doc.classicCells.size(), 2u);
    const SplitNode& root = session.doc.classicNodes[session.doc.classicRoot];
    EXPECT_EQ(root.rect(), (IntRect{5, 5, 405, 205}));
    EXPECT_EQ(root.orientation, kSplitTopBottom);
    EXPECT_EQ(root.ratio, ratio);
    EXPECT_EQ(session.doc.classicNodes[root.first].parent, session.doc.classicRoot);
    for (const auto& c : session.doc.classicCells) {
        EXPECT_FLOAT_EQ(c.x, 5);
        EXPECT_FLOAT_EQ(c.width, 400);
    }
    EXPECT_EQ(session.doc.classicNodes.size(), 3u);
}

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
        session.selectedIndex = k.selected;
        ASSERT_TRUE(session.canArrangeSelected(Arrange(k.kind)));
        session.arrangeSelected(Arrange(k.kind));
        QString order;
        for (const auto& c : session.doc.freeCells)
            order += c.path;
        EXPECT_EQ(order, k.order) << k.selected << " kind " << k.kind;
        EXPECT_EQ(session.selectedIndex, k.newSelection);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(session.doc.freeCells[i].index, i);
    }
    CollageSession session;
    fiveFreeCells(session);
    session.selectedIndex = 4;
    EXPECT_FALSE(session.canArrangeSelected(Arrange(1)));
    session.selectedIndex = 0;
    EXPECT_FALSE(session.canArrangeSelected(Arrange(4)));
    session.selectedIndex = -1;
    session.arrangeSelected(Arrange(1)); // disabled: nothing happens
    EXPECT_EQ(freePaths(session), (std::vector<QString>{"a", "b", "c", "d", "e"}));
}

TEST(CellEdits, DeleteKeepsPlainFreePhotosWhereTheyAre) {
    CollageSession session;
    fiveFreeCells(session);
    const QPointF d = session.doc.freeCells[3].center();
    session.selectedIndex = 1;
    session.deleteSelectedPhoto();
    EXPECT_EQ(freePaths(session), (std::vector<QString>{"a", "c", "d", "e"}));
    EXPECT_EQ(session.doc.freeCells[2].center(), d);
    EXPECT_EQ(session.doc.freeCells[2].index, 2);
    EXPECT_EQ(session.doc.photoCount, 4);
    EXPECT_EQ(session.selectedIndex, -1);

    session.doc.circularShape = 1;
    session.layoutFree(LayoutMode::Shape);
    session.selectedIndex = 0;
    session.deleteSelectedPhoto();
    EXPECT_EQ(session.doc.freeCells.size(), 3u);
    EXPECT_NEAR(session.doc.circleCellSize, std::sqrt(400.0 * 400 / 3), 0.01); // re-arranged for three

    session.doc.style = CollageStyle::Grid; // only in the Free style
    session.selectedIndex = 0;
    session.deleteSelectedPhoto();
    EXPECT_EQ(session.doc.freeCells.size(), 3u);
}

TEST(CellEdits, RandomFreeEditsKeepIndicesAndCounts) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        CollageSession session;
        fiveFreeCells(session);
        Random pick;
        pick.seed(seed);
        for (int step = 0; step < 150; ++step) {
            const int n = int(session.doc.freeCells.size());
            session.selectedIndex = n > 0 ? pick.next() % n : -1;
            switch (pick.next() % 7) {
            case 0:
                session.deleteSelectedPhoto();
                break;
            case 1:
                session.arrangeSelected(Arrange(1 + pick.next() % 4));
                break;
            case 2:
                session.doc.photoCount = pick.next() % 30;
                session.layoutFree(LayoutMode::Count);
                break;
            case 3:
                session.doc.circularShape = pick.next() % 2;
                session.doc.heartShape = session.doc.circularShape ? 0 : pick.next() % 2;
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
            ASSERT_EQ(int(session.doc.freeCells.size()), session.doc.photoCount)
                << "seed " << seed << " step " << step;
            for (int i = 0; i < int(session.doc.freeCells.size()); ++i) {
                ASSERT_EQ(session.doc.freeCells[i].index, i);
                ASSERT_TRUE(std::isfinite(session.doc.freeCells[i].x) &&
                            std::isfinite(session.doc.freeCells[i].width));
            }
        }
    }
}
