// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/collage_session.h"
#include "support/session_access.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// The document fields are set directly and a new free layout is drawn with a fixed seed, 11 by
// default.
void enterFree(CollageSession& session, int w, int h, int count, std::uint32_t seed = 11) {
    session.setFixedSeed(seed);
    documentOf(session).clientWidth = w;
    documentOf(session).clientHeight = h;
    documentOf(session).style = CollageStyle::Free;
    documentOf(session).photoCount = count;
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
    ASSERT_EQ(documentOf(session).freeCells.size(), 10u);
    // On a 600 by 400 page with ten cells the side is sqrt(24000) * 0.72, about 111.5.
    const double side = std::sqrt(240000.0 / 10) * 0.72;
    for (const auto& c : documentOf(session).freeCells) {
        EXPECT_NEAR(c.width, side, 0.01);
        EXPECT_EQ(c.width, c.height);
        EXPECT_GE(c.x, 0);
        // With a side of about 111.5, a square has to start by x 487 and y 287 so that it stays
        // within 600 by 400.
        EXPECT_LE(c.x, 487);
        EXPECT_GE(c.y, 0);
        EXPECT_LE(c.y, 287);
        // Tilts are whole degrees from 0 to 89.
        EXPECT_EQ(c.rotation, std::floor(c.rotation));
        EXPECT_GE(c.rotation, 0);
        EXPECT_LE(c.rotation, 89);
        EXPECT_EQ(c.cropToCell, 0);
    }
    EXPECT_EQ(documentOf(session).freeArea, (IntRect{0, 0, 600, 400}));

    CollageSession twenty, forty;
    enterFree(twenty, 600, 400, 20);
    enterFree(forty, 600, 400, 40);
    // Twenty and forty cells get the same first width, so the square-root rule seen with ten cells
    // does not keep shrinking the squares at these counts.
    EXPECT_EQ(documentOf(twenty).freeCells[0].width, documentOf(forty).freeCells[0].width);
}

TEST(FreeLayout, CountChangeKeepsTheFirstCellsAndAddsOnTop) {
    CollageSession session;
    enterFree(session, 600, 400, 5);
    documentOf(session).freeCells[2].assignPhoto("p.jpg", photo(300, 150), 300, 150, session.drawContext());
    const QRectF kept = documentOf(session).freeCells[2].rect();
    const double tilt = documentOf(session).freeCells[2].rotation;
    documentOf(session).photoCount = 8;
    // Raising the count keeps existing cells, including the filled cell 2 with its rectangle, tilt
    // and photo, and appends empty cells numbered 5 to 7.
    session.layoutFree(LayoutMode::Count);
    ASSERT_EQ(documentOf(session).freeCells.size(), 8u);
    EXPECT_EQ(documentOf(session).freeCells[2].rect(), kept);
    EXPECT_EQ(documentOf(session).freeCells[2].rotation, tilt);
    EXPECT_EQ(documentOf(session).freeCells[2].path, "p.jpg");
    for (int i = 5; i < 8; ++i) {
        EXPECT_TRUE(documentOf(session).freeCells[i].path.isEmpty());
        EXPECT_EQ(documentOf(session).freeCells[i].index, i);
    }
    const Cell second = documentOf(session).freeCells[1];
    documentOf(session).photoCount = 3;
    // Lowering the count drops cells from the end and leaves the earlier ones exactly as they
    // were.
    session.layoutFree(LayoutMode::Count);
    ASSERT_EQ(documentOf(session).freeCells.size(), 3u);
    EXPECT_EQ(documentOf(session).freeCells[1], second);
}

TEST(FreeLayout, ResizeScalesPositionsAndSizesButNotTilts) {
    CollageSession session;
    enterFree(session, 600, 400, 6);
    const auto before = documentOf(session).freeCells[4].rect();
    const double tilt = documentOf(session).freeCells[4].rotation;
    // Going from 600 by 400 to 1200 by 200 doubles x and width and halves y and height, so squares
    // become uneven rectangles while tilts stay the same.
    session.resize(1200, 200);
    const auto after = documentOf(session).freeCells[4].rect();
    EXPECT_NEAR(after.x(), before.x() * 2, 0.01);
    EXPECT_NEAR(after.width(), before.width() * 2, 0.01);
    EXPECT_NEAR(after.y(), before.y() / 2, 0.01);
    EXPECT_NEAR(after.height(), before.height() / 2, 0.01);
    EXPECT_EQ(documentOf(session).freeCells[4].rotation, tilt);
    EXPECT_EQ(documentOf(session).freeArea, (IntRect{0, 0, 1200, 200}));
}

TEST(FreeLayout, PhotosWidenTheirCellsAboutTheCentre) {
    CollageSession session;
    // The waiting 600 by 300 photo is taken by the first cell when the layout is drawn, which
    // widens it to 2:1.
    SessionTestAccess::waitingPhotos(session).push_back({"wide.jpg", photo(600, 300), 600, 300});
    enterFree(session, 600, 400, 2);
    const Cell& c = documentOf(session).freeCells[0];
    EXPECT_NEAR(c.width, 2 * c.height, 1.0);
}

TEST(ShapeLayout, OneCircularCellSitsAtTheCentre) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        CollageSession session;
        enterFree(session, 600, 400, 1, seed);
        documentOf(session).circularShape = true;
        session.layoutFree(LayoutMode::Shape);
        const Cell& c = documentOf(session).freeCells[0];
        // A single cell needs only one ring.
        EXPECT_EQ(documentOf(session).circleRings, 1);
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
    documentOf(session).circularShape = true;
    session.layoutFree(LayoutMode::Shape);
    // The centre is the middle of the 600 by 400 page, and a radius of 200 is half its shorter
    // side.
    EXPECT_EQ(documentOf(session).shapeCenterX, 300);
    EXPECT_EQ(documentOf(session).shapeCenterY, 200);
    EXPECT_DOUBLE_EQ(documentOf(session).circleRadius, 200);
    EXPECT_NEAR(documentOf(session).circleCellSize, 115.47, 0.01);
    EXPECT_EQ(documentOf(session).circleRings, 2);
    for (const auto& c : documentOf(session).freeCells) {
        // Every cell takes the circle's cell size as its height and keeps its centre within the
        // radius.
        EXPECT_FLOAT_EQ(c.height, float(documentOf(session).circleCellSize));
        EXPECT_LT(std::hypot(c.center().x() - 300, c.center().y() - 200), 200);
    }
}

TEST(ShapeLayout, HeartPutsOneCellOnEachOfThreeCircles) {
    CollageSession session;
    enterFree(session, 600, 400, 3);
    documentOf(session).heartShape = true;
    session.layoutFree(LayoutMode::Shape);
    const QPoint centres[] = {{documentOf(session).heartLeftX, documentOf(session).heartLeftY},
                              {documentOf(session).heartRightX, documentOf(session).heartRightY},
                              {documentOf(session).heartBottomX, documentOf(session).heartBottomY}};
    // The left lobe lies left of the right lobe, and the bottom point lies below the lobes.
    EXPECT_LT(documentOf(session).heartLeftX, documentOf(session).heartRightX);
    EXPECT_GT(documentOf(session).heartBottomY, documentOf(session).heartLeftY);
    for (int i = 0; i < 3; ++i) {
        // Cell i is centred within 25 pixels of the i-th heart circle, in the order left, right,
        // bottom.
        EXPECT_LE(std::abs(documentOf(session).freeCells[i].center().x() - centres[i].x()), 25);
        EXPECT_LE(std::abs(documentOf(session).freeCells[i].center().y() - centres[i].y()), 25);
    }
}

TEST(ShapeLayout, AnyCountAndShortListsStayFiniteAndBounded) {
    for (int shape = 0; shape < 2; ++shape)
        for (int count = 0; count <= 100; ++count) {
            CollageSession session;
            // Each count from 0 to 100 gets its own seed, 1000 + count, and both the circle and
            // the heart are tried.
            enterFree(session, 640, 480, count, 1000 + count);
            documentOf(session).circularShape = shape == 0;
            documentOf(session).heartShape = shape == 1;
            // A list shorter than the count must not be read past its end.
            if (count > 2) documentOf(session).freeCells.resize(size_t(count) - 2);
            session.layoutFree(LayoutMode::Shape);
            // However many cells there are, the circle uses at most five rings.
            EXPECT_LE(documentOf(session).circleRings, 5);
            for (const auto& c : documentOf(session).freeCells) {
                ASSERT_TRUE(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.width)) << count;
                EXPECT_GT(c.width, 0);
                // Cells may start off the page, but never by more than one page width or height in
                // any direction.
                EXPECT_GT(c.x, -640);
                EXPECT_LT(c.x, 1280);
                EXPECT_GT(c.y, -480);
                EXPECT_LT(c.y, 960);
            }
        }
}
