// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/canvas.h"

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

void oneClassicCell(Canvas& canvas, int w, int h) {
    canvas.fixedSeed = 1;
    canvas.doc.clientWidth = w;
    canvas.doc.clientHeight = h;
    canvas.doc.style = CollageStyle::Classic;
    canvas.doc.photoCount = 1;
    canvas.layoutClassic(LayoutMode::New);
}

std::vector<QString> freePaths(const Canvas& c) {
    std::vector<QString> out;
    for (const auto& cell : c.doc.freeCells)
        out.push_back(cell.path);
    return out;
}

void fiveFreeCells(Canvas& canvas) {
    canvas.fixedSeed = 3;
    canvas.doc.clientWidth = 600;
    canvas.doc.clientHeight = 400;
    canvas.doc.style = CollageStyle::Free;
    canvas.doc.photoCount = 5;
    canvas.layoutFree(LayoutMode::New);
    for (int i = 0; i < 5; ++i)
        canvas.doc.freeCells[i].path = QString(QChar('a' + i));
}

} // namespace

TEST(CellEdits, SplitTopBottomLeavesTheSpacingBetween) {
    Canvas canvas;
    oneClassicCell(canvas, 210, 110); // one cell at (5, 5) sized 200 x 100
    canvas.doc.classicCells[0].path = "kept.jpg";
    canvas.random.seed(seedForHalfRatio());
    int countWhenSignalled = -1;
    QObject::connect(&canvas, &Canvas::classicCountChanged, [&](int split, int merged) {
        EXPECT_EQ(split, 1);
        EXPECT_EQ(merged, 0);
        countWhenSignalled = canvas.doc.photoCount;
    });
    canvas.splitCell({50, 50}, kSplitTopBottom);
    EXPECT_EQ(countWhenSignalled, 1); // told before the count changes
    EXPECT_EQ(canvas.doc.photoCount, 2);
    ASSERT_EQ(canvas.doc.classicCells.size(), 2u);
    const CImgRect& first = canvas.doc.classicCells[0];
    const CImgRect& second = canvas.doc.classicCells[1];
    EXPECT_EQ(first.path, "kept.jpg");
    EXPECT_FLOAT_EQ(first.y, 5);
    EXPECT_FLOAT_EQ(first.y + first.height, 5 + 47);
    EXPECT_FLOAT_EQ(second.y, 5 + 52);
    EXPECT_FLOAT_EQ(second.y + second.height, 105);
    EXPECT_TRUE(second.path.isEmpty());
    EXPECT_EQ(second.index, 1);
    EXPECT_TRUE(canvas.doc.classicNodes[0].isSplit);
}

TEST(CellEdits, NarrowCellsCannotBeSplitAcross) {
    Canvas canvas;
    oneClassicCell(canvas, 22, 300); // a cell 12 wide
    EXPECT_FALSE(canvas.canSplitCell({10, 100}, kSplitLeftRight));
    canvas.splitCell({10, 100}, kSplitLeftRight);
    EXPECT_EQ(canvas.doc.classicCells.size(), 1u);
    EXPECT_TRUE(canvas.canSplitCell({10, 100}, kSplitTopBottom));

    Canvas wider;
    oneClassicCell(wider, 23, 300); // 13 wide
    EXPECT_TRUE(wider.canSplitCell({10, 100}, kSplitLeftRight));
    EXPECT_FALSE(wider.canSplitCell({500, 100}, kSplitLeftRight)); // outside every leaf
}

TEST(CellEdits, MergeGivesTheNeighbourTheFreedArea) {
    Canvas canvas;
    oneClassicCell(canvas, 410, 210);
    canvas.splitCell({100, 100}, kSplitLeftRight);
    canvas.doc.classicCells[1].path = "right.jpg";
    QSignalSpy counts(&canvas, &Canvas::classicCountChanged);
    const float leftX = canvas.doc.classicCells[0].x;
    canvas.mergeCell({leftX + 1, 100});
    ASSERT_EQ(canvas.doc.classicCells.size(), 1u);
    EXPECT_EQ(canvas.doc.classicCells[0].path, "right.jpg");
    EXPECT_EQ(canvas.doc.classicCells[0].index, 0);
    EXPECT_EQ(QRectF(canvas.doc.classicCells[0].rect()), QRectF(5, 5, 400, 200));
    EXPECT_EQ(canvas.doc.photoCount, 1);
    ASSERT_EQ(counts.count(), 1);
    EXPECT_EQ(counts[0][1].toInt(), 1);
    EXPECT_EQ(canvas.doc.classicNodes.size(), 1u);

    // Merging the only cell leaves no tree; splitting then finds nothing.
    canvas.mergeCell({100, 100});
    EXPECT_TRUE(canvas.doc.classicCells.empty());
    EXPECT_EQ(canvas.doc.classicRoot, -1);
    EXPECT_EQ(canvas.doc.photoCount, 0);
    canvas.splitCell({100, 100}, kSplitTopBottom);
    canvas.layoutClassic(LayoutMode::Resize);
    EXPECT_TRUE(canvas.doc.classicCells.empty());
}

TEST(CellEdits, MergeIntoAGroupKeepsItsProportions) {
    Canvas canvas;
    oneClassicCell(canvas, 410, 210);
    canvas.splitCell({100, 100}, kSplitLeftRight); // left | right
    const float rightX = canvas.doc.classicCells[1].x;
    canvas.splitCell({rightX + 5, 100}, kSplitTopBottom); // right becomes top / bottom
    ASSERT_EQ(canvas.doc.classicCells.size(), 3u);
    const CMulitRect* group = nullptr;
    for (const auto& n : canvas.doc.classicNodes)
        if (n.isSplit && n.orientation == kSplitTopBottom) group = &n;
    ASSERT_TRUE(group);
    const double ratio = group->ratio;

    canvas.mergeCell({10, 100}); // the left leaf: its sibling is the group
    ASSERT_EQ(canvas.doc.classicCells.size(), 2u);
    const CMulitRect& root = canvas.doc.classicNodes[canvas.doc.classicRoot];
    EXPECT_EQ(root.rect(), (IntRect{5, 5, 405, 205}));
    EXPECT_EQ(root.orientation, kSplitTopBottom);
    EXPECT_EQ(root.ratio, ratio);
    EXPECT_EQ(canvas.doc.classicNodes[root.first].parent, canvas.doc.classicRoot);
    for (const auto& c : canvas.doc.classicCells) {
        EXPECT_FLOAT_EQ(c.x, 5);
        EXPECT_FLOAT_EQ(c.width, 400);
    }
    EXPECT_EQ(canvas.doc.classicNodes.size(), 3u);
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
        Canvas canvas;
        fiveFreeCells(canvas);
        canvas.selectedIndex = k.selected;
        ASSERT_TRUE(canvas.canArrangeSelected(Arrange(k.kind)));
        canvas.arrangeSelected(Arrange(k.kind));
        QString order;
        for (const auto& c : canvas.doc.freeCells)
            order += c.path;
        EXPECT_EQ(order, k.order) << k.selected << " kind " << k.kind;
        EXPECT_EQ(canvas.selectedIndex, k.newSelection);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(canvas.doc.freeCells[i].index, i);
    }
    Canvas canvas;
    fiveFreeCells(canvas);
    canvas.selectedIndex = 4;
    EXPECT_FALSE(canvas.canArrangeSelected(Arrange(1)));
    canvas.selectedIndex = 0;
    EXPECT_FALSE(canvas.canArrangeSelected(Arrange(4)));
    canvas.selectedIndex = -1;
    canvas.arrangeSelected(Arrange(1)); // disabled: nothing happens
    EXPECT_EQ(freePaths(canvas), (std::vector<QString>{"a", "b", "c", "d", "e"}));
}

TEST(CellEdits, DeleteKeepsPlainFreePhotosWhereTheyAre) {
    Canvas canvas;
    fiveFreeCells(canvas);
    const QPointF d = canvas.doc.freeCells[3].center();
    canvas.selectedIndex = 1;
    canvas.deleteSelectedPhoto();
    EXPECT_EQ(freePaths(canvas), (std::vector<QString>{"a", "c", "d", "e"}));
    EXPECT_EQ(canvas.doc.freeCells[2].center(), d);
    EXPECT_EQ(canvas.doc.freeCells[2].index, 2);
    EXPECT_EQ(canvas.doc.photoCount, 4);
    EXPECT_EQ(canvas.selectedIndex, -1);

    canvas.doc.circularShape = 1;
    canvas.layoutFree(LayoutMode::Shape);
    canvas.selectedIndex = 0;
    canvas.deleteSelectedPhoto();
    EXPECT_EQ(canvas.doc.freeCells.size(), 3u);
    EXPECT_NEAR(canvas.doc.circleCellSize, std::sqrt(400.0 * 400 / 3), 0.01); // re-arranged for three

    canvas.doc.style = CollageStyle::Grid; // only in the Free style
    canvas.selectedIndex = 0;
    canvas.deleteSelectedPhoto();
    EXPECT_EQ(canvas.doc.freeCells.size(), 3u);
}

TEST(CellEdits, RandomFreeEditsKeepIndicesAndCounts) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        Canvas canvas;
        fiveFreeCells(canvas);
        Random pick;
        pick.seed(seed);
        for (int step = 0; step < 150; ++step) {
            const int n = int(canvas.doc.freeCells.size());
            canvas.selectedIndex = n > 0 ? pick.next() % n : -1;
            switch (pick.next() % 7) {
            case 0:
                canvas.deleteSelectedPhoto();
                break;
            case 1:
                canvas.arrangeSelected(Arrange(1 + pick.next() % 4));
                break;
            case 2:
                canvas.doc.photoCount = pick.next() % 30;
                canvas.layoutFree(LayoutMode::Count);
                break;
            case 3:
                canvas.doc.circularShape = pick.next() % 2;
                canvas.doc.heartShape = canvas.doc.circularShape ? 0 : pick.next() % 2;
                canvas.layoutFree(LayoutMode::Shape);
                break;
            case 4:
                canvas.resize(100 + pick.next() % 800, 100 + pick.next() % 600);
                break;
            case 5:
                canvas.shuffle();
                break;
            default:
                canvas.layoutFree(LayoutMode::New);
                break;
            }
            ASSERT_EQ(int(canvas.doc.freeCells.size()), canvas.doc.photoCount)
                << "seed " << seed << " step " << step;
            for (int i = 0; i < int(canvas.doc.freeCells.size()); ++i) {
                ASSERT_EQ(canvas.doc.freeCells[i].index, i);
                ASSERT_TRUE(std::isfinite(canvas.doc.freeCells[i].x) &&
                            std::isfinite(canvas.doc.freeCells[i].width));
            }
        }
    }
}
