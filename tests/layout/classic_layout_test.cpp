#include "model/multi_rect.h"
#include "session/canvas.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

void enterClassic(Canvas& canvas, int w, int h, int count, std::uint32_t seed = 42) {
    canvas.fixedSeed = seed;
    canvas.clientWidth = w;
    canvas.clientHeight = h;
    canvas.style = CollageStyle::Classic;
    canvas.rows = canvas.cols = -1;
    canvas.photoCount = count;
    canvas.layoutClassic(LayoutMode::New);
}

QRect rectOf(const CImgRect& c) {
    return QRectF(c.x, c.y, c.width, c.height).toRect();
}

std::vector<QRect> cellRects(const Canvas& canvas) {
    std::vector<QRect> out;
    for (const auto& c : canvas.classicCells)
        out.push_back(rectOf(*c));
    return out;
}

// The tree's invariants: leaves and cells match one to one, indices are positions, panes lie
// in the content area without overlapping, siblings are separated by the spacing.
void expectSoundMosaic(const Canvas& canvas, const std::string& what) {
    SCOPED_TRACE(what);
    int splits = 0;
    std::vector<const CImgRect*> leafCells;
    bool leavesStarted = false;
    for (const auto& n : canvas.classicNodes) {
        EXPECT_FALSE(n->removed);
        if (n->isSplit) {
            EXPECT_FALSE(leavesStarted) << "split nodes come first";
            ++splits;
            ASSERT_TRUE(n->first && n->second);
            const int gap = n->orientation == kSplitTopBottom ? n->second->top - n->first->bottom
                                                              : n->second->left - n->first->right;
            // A subtree laid out again after a merge keeps its first child's gap half on both
            // sides: with an odd spacing that gap is one pixel wider.
            EXPECT_TRUE(gap == n->spacing || gap == n->spacing + 1) << gap << " vs " << n->spacing;
        } else {
            leavesStarted = true;
            if (n->cell) leafCells.push_back(n->cell);
        }
    }
    EXPECT_EQ(leafCells.size(), canvas.classicCells.size());
    for (size_t i = 0; i < canvas.classicCells.size(); ++i) {
        const CImgRect* c = canvas.classicCells[i].get();
        EXPECT_EQ(c->index, int(i));
        EXPECT_NE(std::find(leafCells.begin(), leafCells.end(), c), leafCells.end());
    }
    const QRect area = canvas.classicContentArea().toQRect();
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
    canvas.marginLeft = 10;
    enterClassic(canvas, 600, 400, 1);
    ASSERT_EQ(canvas.classicCells.size(), 1u);
    EXPECT_EQ(rectOf(*canvas.classicCells[0]), QRect(15, 5, 580, 390));
    EXPECT_EQ(canvas.classicCells[0]->cropToCell, 1);
}

TEST(ClassicLayout, TwoCellsSplitTheLongerSide) {
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        Canvas canvas;
        enterClassic(canvas, 600, 400, 2, seed);
        ASSERT_EQ(canvas.classicCells.size(), 2u);
        const QRect a = rectOf(*canvas.classicCells[0]);
        const QRect b = rectOf(*canvas.classicCells[1]);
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
                canvas.marginLeft = count % 3 * 10;
                canvas.marginBottom = count % 4 * 13;
                canvas.spacingX = canvas.spacingY = count % 9;
                enterClassic(canvas, page.width(), page.height(), count, seed);
                const std::string what = std::to_string(page.width()) + "x" + std::to_string(page.height()) +
                                         " n=" + std::to_string(count) + " seed=" + std::to_string(seed);
                EXPECT_LE(canvas.classicCells.size(), size_t(count));
                expectSoundMosaic(canvas, what);
                canvas.photoCount = (count * 3) % 101;
                canvas.layoutClassic(LayoutMode::Count);
                expectSoundMosaic(canvas, what + " count");
                canvas.clientWidth += 37;
                canvas.layoutClassic(LayoutMode::Resize);
                expectSoundMosaic(canvas, what + " resize");
            }
}

TEST(ClassicLayout, RefusedSplitsStillPlaceThePhotos) {
    Canvas canvas;
    for (int i = 0; i < 30; ++i)
        canvas.pendingPhotos.push_back({QStringLiteral("p%1").arg(i), {}, 0, 0});
    enterClassic(canvas, 60, 50, 30); // far too small for 30 panes
    ASSERT_GT(canvas.classicCells.size(), 0u);
    ASSERT_LT(canvas.classicCells.size(), 30u);
    EXPECT_TRUE(canvas.pendingPhotos.empty());
    for (size_t i = 0; i < canvas.classicCells.size(); ++i)
        EXPECT_EQ(canvas.classicCells[i]->path, QStringLiteral("p%1").arg(i));
}

TEST(ClassicLayout, ResizeKeepsEveryDividerAtItsFraction) {
    Canvas canvas;
    enterClassic(canvas, 600, 400, 8);
    std::vector<double> ratios;
    for (const auto& n : canvas.classicNodes)
        if (n->isSplit) ratios.push_back(n->ratio);
    canvas.clientWidth = 1200;
    canvas.clientHeight = 800;
    canvas.layoutClassic(LayoutMode::Resize);
    size_t k = 0;
    for (const auto& n : canvas.classicNodes) {
        if (!n->isSplit) continue;
        EXPECT_EQ(n->ratio, ratios[k++]);
        const IntRect bar = dividerRect(*n);
        const double at = n->orientation == kSplitTopBottom
                              ? double(bar.top + 1 - n->top) / (n->bottom - n->top)
                              : double(bar.left + 1 - n->left) / (n->right - n->left);
        EXPECT_NEAR(at, n->ratio, 0.01);
    }
    expectSoundMosaic(canvas, "after resize");
    EXPECT_EQ(canvas.classicRoot->right, 1195);
}

TEST(ClassicLayout, CountChangeDrawsANewTreeWithThePhotosInOrder) {
    Canvas canvas;
    canvas.fixedSeed = 5;
    for (int i = 0; i < 6; ++i)
        canvas.pendingPhotos.push_back({QStringLiteral("p%1").arg(i), {}, 0, 0});
    enterClassic(canvas, 800, 600, 6, 5);
    const auto six = cellRects(canvas);
    canvas.photoCount = 7;
    canvas.layoutClassic(LayoutMode::Count);
    ASSERT_EQ(canvas.classicCells.size(), 7u);
    EXPECT_TRUE(canvas.classicCells[6]->path.isEmpty());
    canvas.photoCount = 6;
    canvas.layoutClassic(LayoutMode::Count);
    EXPECT_NE(cellRects(canvas), six);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(canvas.classicCells[i]->path, QStringLiteral("p%1").arg(i));
}

TEST(ClassicLayout, SmallestLeafStartsFrom5000) {
    CMulitRect leaf(IntRect{0, 0, 30, 20}, 5);
    EXPECT_EQ(smallestLeaf(leaf), QSize(30, 20));
    Canvas canvas;
    enterClassic(canvas, 600, 400, 5);
    QSize expected(5000, 5000);
    for (const auto& c : canvas.classicCells)
        expected =
            QSize(std::min(expected.width(), int(c->width)), std::min(expected.height(), int(c->height)));
    EXPECT_EQ(smallestLeaf(*canvas.classicRoot), expected);
}

TEST(ClassicLayout, RandomSplitsMergesAndResizesKeepEveryInvariant) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        Canvas canvas;
        enterClassic(canvas, 640, 480, int(seed % 6), seed);
        Random pick;
        pick.seed(seed * 7919);
        for (int step = 0; step < 120; ++step) {
            const QPointF p(pick.unit() * canvas.clientWidth, pick.unit() * canvas.clientHeight);
            const int what = pick.next() % 10;
            if (what < 4)
                canvas.splitCell(p, what % 2 ? kSplitLeftRight : kSplitTopBottom);
            else if (what < 8)
                canvas.mergeCell(p);
            else if (what == 8)
                canvas.resize(200 + pick.next() % 900, 150 + pick.next() % 700);
            else
                canvas.shuffle();
            ASSERT_EQ(int(canvas.classicCells.size()), std::max(canvas.photoCount, 0))
                << "seed " << seed << " step " << step;
            expectSoundMosaic(canvas, "seed " + std::to_string(seed) + " step " + std::to_string(step));
            if (HasFatalFailure() || HasFailure()) return;
        }
    }
}
