// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/collage_session.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

void enterFree(CollageSession& session, int w, int h, int count, std::uint32_t seed = 11) {
    session.fixedSeed = seed;
    session.doc.clientWidth = w;
    session.doc.clientHeight = h;
    session.doc.style = CollageStyle::Free;
    session.doc.photoCount = count;
    session.layoutFree(LayoutMode::New);
}

QImage photo(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::darkGreen);
    return img;
}

} // namespace

TEST(FreeLayout, SquaresStayInsideTheAreaWithWholeDegreeTilts) {
    CollageSession session;
    enterFree(session, 600, 400, 10);
    ASSERT_EQ(session.doc.freeCells.size(), 10u);
    const double side = std::sqrt(240000.0 / 10) * 0.72;
    for (const auto& c : session.doc.freeCells) {
        EXPECT_NEAR(c.width, side, 0.01);
        EXPECT_EQ(c.width, c.height);
        EXPECT_GE(c.x, 0);
        EXPECT_LE(c.x, 487);
        EXPECT_GE(c.y, 0);
        EXPECT_LE(c.y, 287);
        EXPECT_EQ(c.rotation, std::floor(c.rotation));
        EXPECT_GE(c.rotation, 0);
        EXPECT_LE(c.rotation, 89);
        EXPECT_EQ(c.cropToCell, 0);
    }
    EXPECT_EQ(session.doc.freeArea, (IntRect{0, 0, 600, 400}));

    CollageSession twenty, forty;
    enterFree(twenty, 600, 400, 20);
    enterFree(forty, 600, 400, 40);
    EXPECT_EQ(twenty.doc.freeCells[0].width, forty.doc.freeCells[0].width);
}

TEST(FreeLayout, CountChangeKeepsTheFirstCellsAndAddsOnTop) {
    CollageSession session;
    enterFree(session, 600, 400, 5);
    session.doc.freeCells[2].assignPhoto("p.jpg", photo(300, 150), 300, 150, session.drawContext());
    const QRectF kept = session.doc.freeCells[2].rect();
    const double tilt = session.doc.freeCells[2].rotation;
    session.doc.photoCount = 8;
    session.layoutFree(LayoutMode::Count);
    ASSERT_EQ(session.doc.freeCells.size(), 8u);
    EXPECT_EQ(session.doc.freeCells[2].rect(), kept);
    EXPECT_EQ(session.doc.freeCells[2].rotation, tilt);
    EXPECT_EQ(session.doc.freeCells[2].path, "p.jpg");
    for (int i = 5; i < 8; ++i) {
        EXPECT_TRUE(session.doc.freeCells[i].path.isEmpty());
        EXPECT_EQ(session.doc.freeCells[i].index, i);
    }
    const Cell second = session.doc.freeCells[1];
    session.doc.photoCount = 3;
    session.layoutFree(LayoutMode::Count);
    ASSERT_EQ(session.doc.freeCells.size(), 3u);
    EXPECT_EQ(session.doc.freeCells[1], second);
}

TEST(FreeLayout, ResizeScalesPositionsAndSizesButNotTilts) {
    CollageSession session;
    enterFree(session, 600, 400, 6);
    const auto before = session.doc.freeCells[4].rect();
    const double tilt = session.doc.freeCells[4].rotation;
    session.resize(1200, 200);
    const auto after = session.doc.freeCells[4].rect();
    EXPECT_NEAR(after.x(), before.x() * 2, 0.01);
    EXPECT_NEAR(after.width(), before.width() * 2, 0.01);
    EXPECT_NEAR(after.y(), before.y() / 2, 0.01);
    EXPECT_NEAR(after.height(), before.height() / 2, 0.01);
    EXPECT_EQ(session.doc.freeCells[4].rotation, tilt);
    EXPECT_EQ(session.doc.freeArea, (IntRect{0, 0, 1200, 200}));
}

TEST(FreeLayout, PhotosWidenTheirCellsAboutTheCentre) {
    CollageSession session;
    session.pendingPhotos.push_back({"wide.jpg", photo(600, 300), 600, 300});
    enterFree(session, 600, 400, 2);
    const Cell& c = session.doc.freeCells[0];
    EXPECT_NEAR(c.width, 2 * c.height, 1.0);
}

TEST(ShapeLayout, OneCircularCellSitsAtTheCentre) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        CollageSession session;
        enterFree(session, 600, 400, 1, seed);
        session.doc.circularShape = 1;
        session.layoutFree(LayoutMode::Shape);
        const Cell& c = session.doc.freeCells[0];
        EXPECT_EQ(session.doc.circleRings, 1);
        // Centred before a jitter of at most 30 pixels, tilted 0..89 plus 0..9 degrees.
        EXPECT_LE(std::abs(c.center().x() - 300), 30);
        EXPECT_LE(std::abs(c.center().y() - 200), 30);
        EXPECT_GE(c.rotation, 0);
        EXPECT_LE(c.rotation, 98);
    }
}

TEST(ShapeLayout, CircleParametersForTwelveCells) {
    CollageSession session;
    enterFree(session, 600, 400, 12);
    session.doc.circularShape = 1;
    session.layoutFree(LayoutMode::Shape);
    EXPECT_EQ(session.doc.shapeCenterX, 300);
    EXPECT_EQ(session.doc.shapeCenterY, 200);
    EXPECT_DOUBLE_EQ(session.doc.circleRadius, 200);
    EXPECT_NEAR(session.doc.circleCellSize, 115.47, 0.01);
    EXPECT_EQ(session.doc.circleRings, 2);
    for (const auto& c : session.doc.freeCells) {
        EXPECT_FLOAT_EQ(c.height, float(session.doc.circleCellSize));
        EXPECT_LT(std::hypot(c.center().x() - 300, c.center().y() - 200), 200);
    }
}

TEST(ShapeLayout, HeartPutsOneCellOnEachOfThreeCircles) {
    CollageSession session;
    enterFree(session, 600, 400, 3);
    session.doc.heartShape = 1;
    session.layoutFree(LayoutMode::Shape);
    const QPoint centres[] = {{session.doc.heartLeftX, session.doc.heartLeftY},
                              {session.doc.heartRightX, session.doc.heartRightY},
                              {session.doc.heartBottomX, session.doc.heartBottomY}};
    EXPECT_LT(session.doc.heartLeftX, session.doc.heartRightX);
    EXPECT_GT(session.doc.heartBottomY, session.doc.heartLeftY);
    for (int i = 0; i < 3; ++i) {
        EXPECT_LE(std::abs(session.doc.freeCells[i].center().x() - centres[i].x()), 25);
        EXPECT_LE(std::abs(session.doc.freeCells[i].center().y() - centres[i].y()), 25);
    }
}

TEST(ShapeLayout, AnyCountAndShortListsStayFiniteAndBounded) {
    for (int shape = 0; shape < 2; ++shape)
        for (int count = 0; count <= 100; ++count) {
            CollageSession session;
            enterFree(session, 640, 480, count, 1000 + count);
            session.doc.circularShape = shape == 0;
            session.doc.heartShape = shape == 1;
            // A list shorter than the count must not be read past its end.
            if (count > 2) session.doc.freeCells.resize(size_t(count) - 2);
            session.layoutFree(LayoutMode::Shape);
            EXPECT_LE(session.doc.circleRings, 5);
            for (const auto& c : session.doc.freeCells) {
                ASSERT_TRUE(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.width)) << count;
                EXPECT_GT(c.width, 0);
                EXPECT_GT(c.x, -640);
                EXPECT_LT(c.x, 1280);
                EXPECT_GT(c.y, -480);
                EXPECT_LT(c.y, 960);
            }
        }
}
