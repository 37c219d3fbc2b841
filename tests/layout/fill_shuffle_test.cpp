// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/fill_shuffle.h"
#include "model/random.h"
#include "session/collage_session.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QSet>

#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Builds a rows-by-cols grid page of 500 by 400 with seed 8; the counts are written again after
// create so that layoutGrid works from the requested grid whatever create left in the document.
void grid(CollageSession& session, int rows, int cols) {
    session.setFixedSeed(8);
    documentOf(session).rows = rows;
    documentOf(session).cols = cols;
    session.create(500, 400);
    documentOf(session).rows = rows;
    documentOf(session).cols = cols;
    session.layoutGrid(LayoutMode::Count);
}

// Pearson's statistic of observed counts against equal expectation.
double chiSquare(const std::map<std::vector<int>, int>& counts, int categories, int trials) {
    const double expected = double(trials) / categories;
    // Orders that were never drawn do not appear in the map, but each still adds (0 - expected)^2
    // / expected = expected; for example, 6 categories over 2400 trials with only 5 seen adds 400
    // here.
    double x2 = (categories - int(counts.size())) * expected; // orders never drawn
    for (const auto& [order, n] : counts)
        x2 += (n - expected) * (n - expected) / expected;
    return x2;
}

// Upper 0.1 % points of the chi-square distribution by degrees of freedom.
double chiSquareBound(int df) {
    // Only the degrees of freedom the tests use are listed; any other value returns 0, which no
    // statistic is below, so a new case fails until its bound is added.
    switch (df) {
    case 1:
        return 10.83;
    case 4:
        return 18.47;
    case 5:
        return 20.52;
    case 22:
        return 48.27;
    case 23:
        return 49.73;
    default:
        return 0;
    }
}

} // namespace

TEST(Shuffle, EveryOrderIsEquallyLikely) {
    const struct {
        int n;
        bool moveSomething;
        int orders;
    } cases[] = {{2, false, 2}, {3, false, 6}, {4, false, 24}, {3, true, 5}, {4, true, 23}};
    for (const auto& k : cases) {
        // The trace reads as n then the flag, so 41 means four items with the identity order
        // excluded.
        SCOPED_TRACE(k.n * 10 + k.moveSomething);
        Random r;
        r.seed(12345);
        // 400 draws per order gives each order an expected count of 400, for example 9600 trials
        // for 24 orders.
        const int trials = 400 * k.orders;
        std::map<std::vector<int>, int> counts;
        for (int t = 0; t < trials; ++t) {
            std::vector<int> v(size_t(k.n));
            for (int i = 0; i < k.n; ++i)
                v[size_t(i)] = i;
            shuffleOrder(
                k.n, r, [&](int i, int j) { std::swap(v[size_t(i)], v[size_t(j)]); }, k.moveSomething);
            if (k.moveSomething) {
                // When something must move, the result may never come back in its starting order.
                ASSERT_FALSE(std::is_sorted(v.begin(), v.end()));
            }
            ++counts[v];
        }
        // Every possible order has to show up at least once before the even spread is tested.
        EXPECT_EQ(int(counts.size()), k.orders);
        EXPECT_LT(chiSquare(counts, k.orders, trials), chiSquareBound(k.orders - 1));
    }
    // Nothing to order.
    Random r;
    // With zero or one item there is nothing to swap, so the callback fails the test if it is ever
    // called, even when moveSomething is true.
    for (int n : {0, 1})
        shuffleOrder(
            n, r, [](int, int) { FAIL(); }, true);
}

TEST(Random, BelowIsUniformAndInRange) {
    Random r;
    r.seed(99);
    // The sizes include 1, where only 0 is allowed, and 1 << 20, which is far above the small
    // sizes.
    for (int n : {1, 2, 3, 7, 1000, 1 << 20}) {
        for (int t = 0; t < 2000; ++t) {
            const int v = r.below(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
        }
    }
    std::map<std::vector<int>, int> counts;
    const int trials = 24000;
    for (int t = 0; t < trials; ++t)
        ++counts[{r.below(24)}];
    EXPECT_LT(chiSquare(counts, 24, trials), chiSquareBound(23));
}

TEST(Shuffle, GridDealsTheRectanglesAgainAndAlwaysChangesThePage) {
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        CollageSession oneByTwo;
        grid(oneByTwo, 1, 2);
        oneByTwo.seedRandom(seed);
        const QRectF first = documentOf(oneByTwo).gridCells[0].rect();
        const QRectF second = documentOf(oneByTwo).gridCells[1].rect();
        // With two cells and at least one move required, the only order left is the swap, so every
        // seed has to exchange the two rectangles exactly.
        oneByTwo.shuffle();
        EXPECT_EQ(documentOf(oneByTwo).gridCells[0].rect(), second);
        EXPECT_EQ(documentOf(oneByTwo).gridCells[1].rect(), first);
    }
    std::set<int> lastGoesTo;
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        CollageSession session;
        grid(session, 2, 2);
        // The tag marks which photo belongs to cell 0, so the test can check that only the
        // rectangles move.
        documentOf(session).gridCells[0].path = "zero";
        std::vector<QRectF> before;
        for (const auto& c : documentOf(session).gridCells)
            before.push_back(c.rect());
        session.seedRandom(seed);
        session.shuffle();
        EXPECT_EQ(documentOf(session).gridCells[0].path, "zero"); // photos stay with their cells
        EXPECT_EQ(documentOf(session).gridCells[0].index, 0);
        std::vector<QRectF> after;
        for (const auto& c : documentOf(session).gridCells)
            after.push_back(c.rect());
        // The page always changes, yet the same rectangles come back in a different order.
        EXPECT_NE(after, before);
        EXPECT_TRUE(std::is_permutation(after.begin(), after.end(), before.begin()));
        // This records which original position cell 3 now occupies; staying in place counts as one
        // of the four outcomes.
        lastGoesTo.insert(int(std::find(before.begin(), before.end(), after[3]) - before.begin()));
    }
    EXPECT_EQ(lastGoesTo.size(), 4u); // the last cell moves like any other
}

TEST(Fill, EveryPhotoIsEquallyLikelyAndTheSeedMatters) {
    const QStringList paths{"a", "b", "c", "d", "e"};
    Random r;
    r.seed(3);
    std::map<std::vector<int>, int> uses;
    const int trials = 4000;
    // Three cells from five photos, over 4000 trials, gives 12000 picks with 2400 expected per
    // photo and 4 degrees of freedom.
    for (int t = 0; t < trials; ++t)
        for (const QString& p : fillChoice(paths, 3, r)) // more photos than cells
            ++uses[{int(paths.indexOf(p))}];
    EXPECT_EQ(uses.size(), 5u);
    EXPECT_LT(chiSquare(uses, 5, 3 * trials), chiSquareBound(4));

    // Repeats beyond the photos are drawn evenly too.
    std::map<std::vector<int>, int> repeats;
    for (int t = 0; t < trials; ++t) {
        // With two photos and seven cells, only the five positions after the first two are counted
        // as repeats, which gives 20000 draws at 10000 expected for each of the two photos.
        const QStringList chosen = fillChoice(paths.mid(0, 2), 7, r);
        for (int i = 2; i < 7; ++i)
            ++repeats[{int(paths.indexOf(chosen[i]))}];
    }
    EXPECT_LT(chiSquare(repeats, 2, 5 * trials), chiSquareBound(1));

    std::set<QStringList> pages;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        Random s;
        s.seed(seed);
        // The generator is advanced once before filling, as it would be after a layout.
        s.next(); // as after a layout drew from it
        pages.insert(fillChoice(paths.mid(0, 3), 20, s));
    }
    // Six seeds must give at least five distinct pages of twenty cells, so the fill depends on the
    // seed.
    EXPECT_GE(pages.size(), 5u);
}

TEST(Shuffle, ClassicDrawsNewPanesWithPhotosInOrder) {
    CollageSession session;
    session.setFixedSeed(4);
    documentOf(session).clientWidth = 800;
    documentOf(session).clientHeight = 600;
    documentOf(session).style = CollageStyle::Classic;
    documentOf(session).photoCount = 6;
    for (int i = 0; i < 6; ++i)
        SessionTestAccess::waitingPhotos(session).push_back({QString::number(i), {}, 0, 0});
    session.layoutClassic(LayoutMode::New);
    const QRectF before = documentOf(session).classicCells[0].rect();
    session.shuffle();
    ASSERT_EQ(documentOf(session).classicCells.size(), 6u);
    // The classic shuffle keeps photo i in cell i and only draws new pane rectangles.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(documentOf(session).classicCells[i].path, QString::number(i));
    EXPECT_NE(documentOf(session).classicCells[0].rect(), before);
}

TEST(Shuffle, EmptyListsAndStylesAreLeftAlone) {
    CollageSession session;
    documentOf(session).style = CollageStyle::Free;
    session.shuffle();
    documentOf(session).style = CollageStyle::Classic;
    session.shuffle();
    // Once shuffle has run on an empty page, filling a free, grid or unset style with one photo
    // creates no cells; the checks below cover all four styles.
    session.fill({"a.jpg"});
    documentOf(session).style = CollageStyle::Grid;
    session.shuffle();
    session.fill({"a.jpg"});
    documentOf(session).style = CollageStyle::None;
    session.shuffle();
    session.fill({"a.jpg"});
    EXPECT_EQ(session.cellCount(), 0);
    EXPECT_TRUE(documentOf(session).classicCells.empty());
}

TEST(Fill, ThreePhotosFillTwentyCells) {
    QTemporaryDir dir;
    const QStringList paths{writeSolidPhoto(dir, "a.png", {40, 30}, Qt::red),
                            writeSolidPhoto(dir, "b.png", {40, 30}, Qt::green),
                            writeSolidPhoto(dir, "c.png", {40, 30}, Qt::blue)};
    CollageSession session;
    // A 4 by 5 grid has twenty cells to fill from three photos.
    grid(session, 4, 5);
    std::vector<int> progress;
    session.fill(paths, [&](int p) { progress.push_back(p); });
    QSet<QString> firstThree;
    for (int i = 0; i < 3; ++i)
        firstThree.insert(documentOf(session).gridCells[i].path);
    // Three cells matching a set of three paths means the first three cells hold each photo once
    // before any photo repeats.
    EXPECT_EQ(firstThree, QSet<QString>(paths.begin(), paths.end()));
    for (const auto& c : documentOf(session).gridCells) {
        EXPECT_TRUE(paths.contains(c.path));
        EXPECT_FALSE(c.image.isNull());
    }
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
    // Progress is reported in nondecreasing steps and finishes at 100.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

    const QString before = documentOf(session).gridCells[0].path;
    // Filling with no photos leaves the cells that are already filled unchanged.
    session.fill({});
    EXPECT_EQ(documentOf(session).gridCells[0].path, before);
}

TEST(Fill, ShapesKeepTheirPlacesAndOnlyChangeWidth) {
    QTemporaryDir dir;
    // A 200 by 100 photo has a 2:1 ratio, so each shaped cell widens to about twice its height.
    const QStringList paths{writeSolidPhoto(dir, "wide.png", {200, 100}, Qt::red)};
    CollageSession session;
    session.setFixedSeed(2);
    documentOf(session).clientWidth = 600;
    documentOf(session).clientHeight = 400;
    documentOf(session).style = CollageStyle::Free;
    documentOf(session).photoCount = 7;
    session.layoutFree(LayoutMode::New);
    documentOf(session).heartShape = true;
    // The heart shape is laid out over the seven free cells made just before, and its centres are
    // then recorded.
    session.layoutFree(LayoutMode::Shape);
    std::vector<QPointF> centres;
    for (const auto& c : documentOf(session).freeCells)
        centres.push_back(c.center());
    session.fill(paths);
    for (size_t i = 0; i < centres.size(); ++i) {
        const Cell& c = documentOf(session).freeCells[i];
        // Cells stay centred where the shape put them to within half a pixel; only the width
        // changes.
        EXPECT_NEAR(c.center().x(), centres[i].x(), 0.5);
        EXPECT_NEAR(c.center().y(), centres[i].y(), 0.5);
        EXPECT_NEAR(c.width, 2 * c.height, 1.0);
    }
}
