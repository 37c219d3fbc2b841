// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/multi_rect.h"
#include "session/canvas.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

void enterClassic(Canvas& canvas, int w, int h, int count, std::uint32_t seed = 42) {
    canvas.fixedSeed = seed;
    canvas.doc.clientWidth = w;
    canvas.doc.clientHeight = h;
    canvas.doc.style = CollageStyle::Classic;
    canvas.doc.rows = canvas.doc.cols = -1;
    canvas.doc.photoCount = count;
    canvas.layoutClassic(LayoutMode::New);
}

QRect rectOf(const CImgRect& c) {
    return QRectF(c.x, c.y, c.width, c.height).toRect();
}

std::vector<QRect> cellRects(const Canvas& canvas) {
    std::vector<QRect> out;
    for (const auto& c : canvas.doc.classicCells)
        out.push_back(rectOf(c));
    return out;
}

// The tree's invariants: leaves and cells match one to one, indices are positions, panes lie
// in the content area without overlapping, siblings are separated by the spacing.
void expectSoundMosaic(const Canvas& canvas, const std::string& what) {
    SCOPED_TRACE(what);
    int splits = 0;
    std::vector<int> leafCells;
    const NodeList& nodes = canvas.doc.classicNodes;
    bool leavesStarted = false;
    for (const auto& n : canvas.doc.classicNodes) {
        EXPECT_FALSE(n.removed);
        if (n.isSplit) {
            EXPECT_FALSE(leavesStarted) << "split nodes come first";
            ++splits;
            ASSERT_TRUE(n.first >= 0 && n.second >= 0);
            const CMulitRect& a = nodes[n.first];
            const CMulitRect& b = nodes[n.second];
            EXPECT_TRUE(&nodes[a.parent] == &n && &nodes[b.parent] == &n);
            const int gap = n.orientation == kSplitTopBottom ? b.top - a.bottom : b.left - a.right;
            // A subtree laid out again after a merge keeps its first child's gap half on both
            // sides: with an odd spacing that gap is one pixel wider.
            EXPECT_TRUE(gap == n.spacing || gap == n.spacing + 1) << gap << " vs " << n.spacing;
        } else {
            leavesStarted = true;
            if (n.cell >= 0) leafCells.push_back(n.cell);
        }
    }
    EXPECT_EQ(leafCells.size(), canvas.doc.classicCells.size());
    for (size_t i = 0; i < canvas.doc.classicCells.size(); ++i) {
        EXPECT_EQ(canvas.doc.classicCells[i].index, int(i));
        EXPECT_EQ(std::count(leafCells.begin(), leafCells.end(), int(i)), 1);
    }
    const QRect area = canvas.doc.classicContentArea().toQRect();
    const auto rects = cellRects(canvas);
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(area.contains(rects[i])) << i;
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].intersects(rects[j])) << i << "," << j;
    }
}

} // namespace

TEST(ClassicLayout, OneCellCoversTheAreaInsideTheSpacing) {
    Canvas canvas;
    canvas.doc.marginLeft = 10;
    enterClassic(canvas, 600, 400, 1);
    ASSERT_EQ(canvas.doc.classicCells.size(), 1u);
    EXPECT_EQ(rectOf(canvas.doc.classicCells[0]), QRect(15, 5, 580, 390));
    EXPECT_EQ(canvas.doc.classicCells[0].cropToCell, 1);
}

TEST(ClassicLayout, TwoCellsSplitTheLongerSide) {
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        Canvas canvas;
        enterClassic(canvas, 600, 400, 2, seed);
        ASSERT_EQ(canvas.doc.classicCells.size(), 2u);
        const QRect a = rectOf(canvas.doc.classicCells[0]);
        const QRect b = rectOf(canvas.doc.classicCells[1]);
        EXPECT_EQ(a.top(), b.top());
        EXPECT_EQ(b.left() - (a.left() + a.width()), 5); // 3 on the left side, 2 on the right
        const double share = (a.width() + 3) / 590.0;
        EXPECT_GE(share, 0.44);
        EXPECT_LE(share, 0.65);
    }
}

TEST(ClassicLayout, SeededMosaicsAreReproducible) {
    Canvas a, b, c;
    enterClassic(a, 800, 600, 17, 99);
    enterClassic(b, 800, 600, 17, 99);
    enterClassic(c, 800, 600, 17, 100);
    EXPECT_EQ(cellRects(a), cellRects(b));
    EXPECT_NE(cellRects(a), cellRects(c));
}

TEST(ClassicLayout, ManyRandomMosaicsKeepEveryInvariant) {
    const QSize pages[] = {{600, 400}, {1000, 160}, {130, 900}, {301, 299}};
    for (const QSize page : pages)
        for (int count = 0; count <= 100; count += 7)
            for (std::uint32_t seed : {1u, 77u, 4242u}) {
                Canvas canvas;
                canvas.doc.marginLeft = count % 3 * 10;
                canvas.doc.marginBottom = count % 4 * 13;
                canvas.doc.spacingX = canvas.doc.spacingY = count % 9;
                enterClassic(canvas, page.width(), page.height(), count, seed);
                const std::string what = std::to_string(page.width()) + "x" + std::to_string(page.height()) +
                                         " n=" + std::to_string(count) + " seed=" + std::to_string(seed);
                EXPECT_LE(canvas.doc.classicCells.size(), size_t(count));
                expectSoundMosaic(canvas, what);
                canvas.doc.photoCount = (count * 3) % 101;
                canvas.layoutClassic(LayoutMode::Count);
                expectSoundMosaic(canvas, what + " count");
                canvas.doc.clientWidth += 37;
                canvas.layoutClassic(LayoutMode::Resize);
                expectSoundMosaic(canvas, what + " resize");
            }
}

TEST(ClassicLayout, RefusedSplitsStillPlaceThePhotos) {
    Canvas canvas;
    for (int i = 0; i < 30; ++i)
        canvas.pendingPhotos.push_back({QStringLiteral("p%1").arg(i), {}, 0, 0});
    enterClassic(canvas, 60, 50, 30); // far too small for 30 panes
    ASSERT_GT(canvas.doc.classicCells.size(), 0u);
    ASSERT_LT(canvas.doc.classicCells.size(), 30u);
    EXPECT_TRUE(canvas.pendingPhotos.empty());
    for (size_t i = 0; i < canvas.doc.classicCells.size(); ++i)
        EXPECT_EQ(canvas.doc.classicCells[i].path, QStringLiteral("p%1").arg(i));
}

TEST(ClassicLayout, ResizeKeepsEveryDividerAtItsFraction) {
    Canvas canvas;
    enterClassic(canvas, 600, 400, 8);
    std::vector<double> ratios;
    for (const auto& n : canvas.doc.classicNodes)
        if (n.isSplit) ratios.push_back(n.ratio);
    canvas.doc.clientWidth = 1200;
    canvas.doc.clientHeight = 800;
    canvas.layoutClassic(LayoutMode::Resize);
    size_t k = 0;
    for (const auto& n : canvas.doc.classicNodes) {
        if (!n.isSplit) continue;
        EXPECT_EQ(n.ratio, ratios[k++]);
        const IntRect bar = dividerRect(n);
        const double at = n.orientation == kSplitTopBottom
                              ? double(bar.top + 1 - n.top) / (n.bottom - n.top)
                              : double(bar.left + 1 - n.left) / (n.right - n.left);
        EXPECT_NEAR(at, n.ratio, 0.01);
    }
    expectSoundMosaic(canvas, "after resize");
    EXPECT_EQ(canvas.doc.classicNodes[canvas.doc.classicRoot].right, 1195);
}

TEST(ClassicLayout, CountChangeDrawsANewTreeWithThePhotosInOrder) {
    Canvas canvas;
    canvas.fixedSeed = 5;
    for (int i = 0; i < 6; ++i)
        canvas.pendingPhotos.push_back({QStringLiteral("p%1").arg(i), {}, 0, 0});
    enterClassic(canvas, 800, 600, 6, 5);
    const auto six = cellRects(canvas);
    canvas.doc.photoCount = 7;
    canvas.layoutClassic(LayoutMode::Count);
    ASSERT_EQ(canvas.doc.classicCells.size(), 7u);
    EXPECT_TRUE(canvas.doc.classicCells[6].path.isEmpty());
    canvas.doc.photoCount = 6;
    canvas.layoutClassic(LayoutMode::Count);
    EXPECT_NE(cellRects(canvas), six);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(canvas.doc.classicCells[i].path, QStringLiteral("p%1").arg(i));
}

TEST(ClassicLayout, SmallestLeafStartsFrom5000) {
    const NodeList leaf{CMulitRect(IntRect{0, 0, 30, 20}, 5)};
    EXPECT_EQ(smallestLeaf(leaf, 0), QSize(30, 20));
    Canvas canvas;
    enterClassic(canvas, 600, 400, 5);
    QSize expected(5000, 5000);
    for (const auto& c : canvas.doc.classicCells)
        expected =
            QSize(std::min(expected.width(), int(c.width)), std::min(expected.height(), int(c.height)));
    EXPECT_EQ(smallestLeaf(canvas.doc.classicNodes, canvas.doc.classicRoot), expected);
}

TEST(ClassicLayout, RandomSplitsMergesAndResizesKeepEveryInvariant) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        Canvas canvas;
        enterClassic(canvas, 640, 480, int(seed % 6), seed);
        Random pick;
        pick.seed(seed * 7919);
        for (int step = 0; step < 120; ++step) {
            const QPointF p(pick.unit() * canvas.doc.clientWidth, pick.unit() * canvas.doc.clientHeight);
            const int what = pick.next() % 10;
            if (what < 4)
                canvas.splitCell(p, what % 2 ? kSplitLeftRight : kSplitTopBottom);
            else if (what < 8)
                canvas.mergeCell(p);
            else if (what == 8)
                canvas.resize(200 + pick.next() % 900, 150 + pick.next() % 700);
            else
                canvas.shuffle();
            ASSERT_EQ(int(canvas.doc.classicCells.size()), std::max(canvas.doc.photoCount, 0))
                << "seed " << seed << " step " << step;
            expectSoundMosaic(canvas, "seed " + std::to_string(seed) + " step " + std::to_string(step));
            if (HasFatalFailure() || HasFailure()) return;
        }
    }
}
