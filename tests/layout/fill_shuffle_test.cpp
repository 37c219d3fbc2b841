#include "layout/fill_shuffle.h"
#include "model/random.h"
#include "session/canvas.h"
#include "support/test_photos.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

void grid(Canvas& canvas, int rows, int cols) {
    canvas.fixedSeed = 8;
    canvas.doc.rows = rows;
    canvas.doc.cols = cols;
    canvas.create(500, 400);
    canvas.doc.rows = rows;
    canvas.doc.cols = cols;
    canvas.layoutGrid(LayoutMode::Count);
}

} // namespace

TEST(Shuffle, PairSwapNeverMovesTheLastEntry) {
    for (int n : {0, 1, 2, 3, 4, 20, 101}) {
        std::vector<int> v(n);
        for (int i = 0; i < n; ++i)
            v[i] = i;
        Random r;
        r.seed(n);
        int steps = 0;
        pairSwapShuffle(n, r, [&](int i, int j) {
            ++steps;
            ASSERT_LT(i, (n - 1) / 2);
            ASSERT_GE(j, (n - 1) / 2);
            ASSERT_LT(j, n - 1);
            std::swap(v[i], v[j]);
        });
        if (n > 0) {
            EXPECT_EQ(v.back(), n - 1);
        }
        EXPECT_LE(steps, int((n - 1) * 0.6 + 0.5));
        if (n < 3) {
            EXPECT_EQ(steps, 0);
        }
    }
}

TEST(Shuffle, GridExchangesRectanglesOnly) {
    Canvas oneByTwo;
    grid(oneByTwo, 1, 2);
    const QRectF first = oneByTwo.doc.gridCells[0].rect();
    oneByTwo.shuffle();
    EXPECT_EQ(oneByTwo.doc.gridCells[0].rect(), first);

    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        Canvas canvas;
        grid(canvas, 2, 2);
        canvas.doc.gridCells[0].path = "zero";
        std::vector<QRectF> before;
        for (const auto& c : canvas.doc.gridCells)
            before.push_back(c.rect());
        canvas.random.seed(seed);
        canvas.shuffle();
        EXPECT_EQ(canvas.doc.gridCells[3].rect(), before[3]);
        EXPECT_EQ(canvas.doc.gridCells[0].path, "zero"); // photos stay with their cells
        EXPECT_EQ(canvas.doc.gridCells[0].index, 0);
        const QRectF moved = canvas.doc.gridCells[0].rect();
        EXPECT_TRUE(moved == before[1] || moved == before[2]);
    }
}

TEST(Shuffle, ClassicDrawsNewPanesWithPhotosInOrder) {
    Canvas canvas;
    canvas.fixedSeed = 4;
    canvas.doc.clientWidth = 800;
    canvas.doc.clientHeight = 600;
    canvas.doc.style = CollageStyle::Classic;
    canvas.doc.photoCount = 6;
    for (int i = 0; i < 6; ++i)
        canvas.pendingPhotos.push_back({QString::number(i), {}, 0, 0});
    canvas.layoutClassic(LayoutMode::New);
    const QRectF before = canvas.doc.classicCells[0].rect();
    canvas.shuffle();
    ASSERT_EQ(canvas.doc.classicCells.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(canvas.doc.classicCells[i].path, QString::number(i));
    EXPECT_NE(canvas.doc.classicCells[0].rect(), before);
}

TEST(Shuffle, EmptyListsAndStylesAreLeftAlone) {
    Canvas canvas;
    canvas.doc.style = CollageStyle::Free;
    canvas.shuffle();
    canvas.doc.style = CollageStyle::Classic;
    canvas.shuffle();
    canvas.fill({"a.jpg"});
    canvas.doc.style = CollageStyle::Grid;
    canvas.shuffle();
    canvas.fill({"a.jpg"});
    canvas.doc.style = CollageStyle::None;
    canvas.shuffle();
    canvas.fill({"a.jpg"});
    EXPECT_EQ(canvas.cellCount(), 0);
    EXPECT_TRUE(canvas.doc.classicCells.empty());
}

TEST(Fill, ThreePhotosFillTwentyCells) {
    QTemporaryDir dir;
    const QStringList paths{writeSolidPhoto(dir, "a.png", {40, 30}, Qt::red),
                            writeSolidPhoto(dir, "b.png", {40, 30}, Qt::green),
                            writeSolidPhoto(dir, "c.png", {40, 30}, Qt::blue)};
    Canvas canvas;
    grid(canvas, 4, 5);
    std::vector<int> progress;
    canvas.fill(paths, [&](int p) { progress.push_back(p); });
    QSet<QString> firstThree;
    for (int i = 0; i < 3; ++i)
        firstThree.insert(canvas.doc.gridCells[i].path);
    EXPECT_EQ(firstThree, QSet<QString>(paths.begin(), paths.end()));
    for (const auto& c : canvas.doc.gridCells) {
        EXPECT_TRUE(paths.contains(c.path));
        EXPECT_FALSE(c.image.isNull());
    }
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

    const QString before = canvas.doc.gridCells[0].path;
    canvas.fill({});
    EXPECT_EQ(canvas.doc.gridCells[0].path, before);
}

TEST(Fill, ShapesKeepTheirPlacesAndOnlyChangeWidth) {
    QTemporaryDir dir;
    const QStringList paths{writeSolidPhoto(dir, "wide.png", {200, 100}, Qt::red)};
    Canvas canvas;
    canvas.fixedSeed = 2;
    canvas.doc.clientWidth = 600;
    canvas.doc.clientHeight = 400;
    canvas.doc.style = CollageStyle::Free;
    canvas.doc.photoCount = 7;
    canvas.layoutFree(LayoutMode::New);
    canvas.doc.heartShape = 1;
    canvas.layoutFree(LayoutMode::Shape);
    std::vector<QPointF> centres;
    for (const auto& c : canvas.doc.freeCells)
        centres.push_back(c.center());
    canvas.fill(paths);
    for (size_t i = 0; i < centres.size(); ++i) {
        const CImgRect& c = canvas.doc.freeCells[i];
        EXPECT_NEAR(c.center().x(), centres[i].x(), 0.5);
        EXPECT_NEAR(c.center().y(), centres[i].y(), 0.5);
        EXPECT_NEAR(c.width, 2 * c.height, 1.0);
    }
}
