// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/canvas.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

void enterFree(Canvas& canvas, int w, int h, int count, std::uint32_t seed = 11) {
    canvas.fixedSeed = seed;
    canvas.doc.clientWidth = w;
    canvas.doc.clientHeight = h;
    canvas.doc.style = CollageStyle::Free;
    canvas.doc.photoCount = count;
    canvas.layoutFree(LayoutMode::New);
}

QImage photo(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::darkGreen);
    return img;
}

} // namespace

TEST(FreeLayout, SquaresStayInsideTheAreaWithWholeDegreeTilts) {
    Canvas canvas;
    enterFree(canvas, 600, 400, 10);
    ASSERT_EQ(canvas.doc.freeCells.size(), 10u);
    const double side = std::sqrt(240000.0 / 10) * 0.72;
    for (const auto& c : canvas.doc.freeCells) {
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
    EXPECT_EQ(canvas.doc.freeArea, (IntRect{0, 0, 600, 400}));

    Canvas twenty, forty;
    enterFree(twenty, 600, 400, 20);
    enterFree(forty, 600, 400, 40);
    EXPECT_EQ(twenty.doc.freeCells[0].width, forty.doc.freeCells[0].width);
}

TEST(FreeLayout, CountChangeKeepsTheFirstCellsAndAddsOnTop) {
    Canvas canvas;
    enterFree(canvas, 600, 400, 5);
    canvas.doc.freeCells[2].assignPhoto("p.jpg", photo(300, 150), 300, 150, canvas.drawContext());
    const QRectF kept = canvas.doc.freeCells[2].rect();
    const double tilt = canvas.doc.freeCells[2].rotation;
    canvas.doc.photoCount = 8;
    canvas.layoutFree(LayoutMode::Count);
    ASSERT_EQ(canvas.doc.freeCells.size(), 8u);
    EXPECT_EQ(canvas.doc.freeCells[2].rect(), kept);
    EXPECT_EQ(canvas.doc.freeCells[2].rotation, tilt);
    EXPECT_EQ(canvas.doc.freeCells[2].path, "p.jpg");
    for (int i = 5; i < 8; ++i) {
        EXPECT_TRUE(canvas.doc.freeCells[i].path.isEmpty());
        EXPECT_EQ(canvas.doc.freeCells[i].index, i);
    }
    const CImgRect second = canvas.doc.freeCells[1];
    canvas.doc.photoCount = 3;
    canvas.layoutFree(LayoutMode::Count);
    ASSERT_EQ(canvas.doc.freeCells.size(), 3u);
    EXPECT_EQ(canvas.doc.freeCells[1], second);
}

TEST(FreeLayout, ResizeScalesPositionsAndSizesButNotTilts) {
    Canvas canvas;
    enterFree(canvas, 600, 400, 6);
    const auto before = canvas.doc.freeCells[4].rect();
    const double tilt = canvas.doc.freeCells[4].rotation;
    canvas.resize(1200, 200);
    const auto after = canvas.doc.freeCells[4].rect();
    EXPECT_NEAR(after.x(), before.x() * 2, 0.01);
    EXPECT_NEAR(after.width(), before.width() * 2, 0.01);
    EXPECT_NEAR(after.y(), before.y() / 2, 0.01);
    EXPECT_NEAR(after.height(), before.height() / 2, 0.01);
    EXPECT_EQ(canvas.doc.freeCells[4].rotation, tilt);
    EXPECT_EQ(canvas.doc.freeArea, (IntRect{0, 0, 1200, 200}));
}

TEST(FreeLayout, PhotosWidenTheirCellsAboutTheCentre) {
    Canvas canvas;
    canvas.pendingPhotos.push_back({"wide.jpg", photo(600, 300), 600, 300});
    enterFree(canvas, 600, 400, 2);
    const CImgRect& c = canvas.doc.freeCells[0];
    EXPECT_NEAR(c.width, 2 * c.height, 1.0);
}

TEST(ShapeLayout, OneCircularCellSitsAtTheCentre) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        Canvas canvas;
        enterFree(canvas, 600, 400, 1, seed);
        canvas.doc.circularShape = 1;
        canvas.layoutFree(LayoutMode::Shape);
        const CImgRect& c = canvas.doc.freeCells[0];
        EXPECT_EQ(canvas.doc.circleRings, 1);
        // Centred before a jitter of at most 30 pixels, tilted 0..89 plus 0..9 degrees.
        EXPECT_LE(std::abs(c.center().x() - 300), 30);
        EXPECT_LE(std::abs(c.center().y() - 200), 30);
        EXPECT_GE(c.rotation, 0);
        EXPECT_LE(c.rotation, 98);
    }
}

TEST(ShapeLayout, CircleParametersForTwelveCells) {
    Canvas canvas;
    enterFree(canvas, 600, 400, 12);
    canvas.doc.circularShape = 1;
    canvas.layoutFree(LayoutMode::Shape);
    EXPECT_EQ(canvas.doc.shapeCenterX, 300);
    EXPECT_EQ(canvas.doc.shapeCenterY, 200);
    EXPECT_DOUBLE_EQ(canvas.doc.circleRadius, 200);
    EXPECT_NEAR(canvas.doc.circleCellSize, 115.47, 0.01);
    EXPECT_EQ(canvas.doc.circleRings, 2);
    for (const auto& c : canvas.doc.freeCells) {
        EXPECT_FLOAT_EQ(c.height, float(canvas.doc.circleCellSize));
        EXPECT_LT(std::hypot(c.center().x() - 300, c.center().y() - 200), 200);
    }
}

TEST(ShapeLayout, HeartPutsOneCellOnEachOfThreeCircles) {
    Canvas canvas;
    enterFree(canvas, 600, 400, 3);
    canvas.doc.heartShape = 1;
    canvas.layoutFree(LayoutMode::Shape);
    const QPoint centres[] = {{canvas.doc.heartLeftX, canvas.doc.heartLeftY},
                              {canvas.doc.heartRightX, canvas.doc.heartRightY},
                              {canvas.doc.heartBottomX, canvas.doc.heartBottomY}};
    EXPECT_LT(canvas.doc.heartLeftX, canvas.doc.heartRightX);
    EXPECT_GT(canvas.doc.heartBottomY, canvas.doc.heartLeftY);
    for (int i = 0; i < 3; ++i) {
        EXPECT_LE(std::abs(canvas.doc.freeCells[i].center().x() - centres[i].x()), 25);
        EXPECT_LE(std::abs(canvas.doc.freeCells[i].center().y() - centres[i].y()), 25);
    }
}

TEST(ShapeLayout, AnyCountAndShortListsStayFiniteAndBounded) {
    for (int shape = 0; shape < 2; ++shape)
        for (int count = 0; count <= 100; ++count) {
            Canvas canvas;
            enterFree(canvas, 640, 480, count, 1000 + count);
            canvas.doc.circularShape = shape == 0;
            canvas.doc.heartShape = shape == 1;
            // A list shorter than the count must not be read past its end.
            if (count > 2) canvas.doc.freeCells.resize(size_t(count) - 2);
            canvas.layoutFree(LayoutMode::Shape);
            EXPECT_LE(canvas.doc.circleRings, 5);
            for (const auto& c : canvas.doc.freeCells) {
                ASSERT_TRUE(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.width)) << count;
                EXPECT_GT(c.width, 0);
                EXPECT_GT(c.x, -640);
                EXPECT_LT(c.x, 1280);
                EXPECT_GT(c.y, -480);
                EXPECT_LT(c.y, 960);
            }
        }
}
