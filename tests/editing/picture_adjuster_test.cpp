// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/picture_adjuster.h"
#include "overlay_canvases.h"
#include "render/cell_pictures.h"
#include "support/session_access.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Grid cell 0 on (100, 100)-(200, 200) holding a 2:1 photo cropped to fill it: the whole
// picture covers (50, 100)-(250, 200).
struct GridPhoto {
    CollageSession session;
    PictureAdjuster adjuster{session};
    GridPhoto() {
        openSession(session);
        gridPhoto(session, 0, QRect(100, 100, 100, 100), picture({200, 100}));
        adjuster.bind(0);
    }
    Cell& cell() { return documentOf(session).gridCells[0]; }
    QPoint handle(Handle h) const { return adjuster.handles()[h].center(); }
};

void expectNear(const IntRect& a, const IntRect& b, int tolerance, const char* what) {
    EXPECT_LE(std::abs(a.left - b.left), tolerance) << what;
    EXPECT_LE(std::abs(a.top - b.top), tolerance) << what;
    EXPECT_LE(std::abs(a.right - b.right), tolerance) << what;
    EXPECT_LE(std::abs(a.bottom - b.bottom), tolerance) << what;
}

} // namespace

TEST(PictureAdjuster, FramesTheWholePictureBeyondACroppedCell) {
    GridPhoto f;
    ASSERT_TRUE(f.adjuster.isBound());
    EXPECT_EQ(f.adjuster.extentRect(), (IntRect{50, 100, 250, 200}));
    EXPECT_EQ(f.adjuster.hitTest({150, 150}), Handle::Middle); // the pan square in the middle
    EXPECT_EQ(f.adjuster.hitTest({150, 74}), Handle::Knob);    // the knob on its stem above the top edge
    EXPECT_EQ(f.adjuster.hitTest({150, 130}), Handle::None);
    EXPECT_EQ(f.adjuster.hitTest({52, 102}), Handle::TopLeft); // a corner outside the cell
    EXPECT_EQ(f.adjuster.hitTest({120, 120}), Handle::None);
}

TEST(PictureAdjuster, OnlyADecodedPictureCanBeAdjusted) {
    CollageSession session;
    openSession(session);
    gridPhoto(session, 0, QRect(100, 100, 100, 100), picture({200, 100}));
    // A photo that failed to decode keeps its path but has no picture.
    documentOf(session).gridCells[1].path = QStringLiteral("/photos/broken.jpg");
    PictureAdjuster a(session);
    EXPECT_FALSE(a.bind(1));
    EXPECT_FALSE(a.bind(2)); // no photo at all
    EXPECT_FALSE(a.bind(99));
    EXPECT_FALSE(a.isBound());
    EXPECT_TRUE(a.bind(0));
}

struct ZoomCase {
    Handle handle;
    QPoint delta;
    IntRect extent;
};

TEST(PictureAdjuster, ZoomKeepsTheCentreAndThePictureAspect) {
    const std::vector<ZoomCase> cases = {
        {Handle::Right, {10, 0}, {45, 98, 255, 203}}, // by width: 10 wider, the height follows
        {Handle::Left, {-10, 0}, {45, 98, 255, 203}},
        {Handle::Right, {10, 30}, {45, 98, 255, 203}},      // only the width handle's axis counts
        {Handle::BottomRight, {0, 10}, {40, 95, 260, 205}}, // by height
        {Handle::BottomLeft, {30, 10}, {40, 95, 260, 205}},
        {Handle::Top, {0, -10}, {40, 95, 260, 205}},
        {Handle::TopLeft, {50, -10}, {40, 95, 260, 205}},
        {Handle::Bottom, {0, -20}, {70, 110, 230, 190}}, // smaller
    };
    for (const ZoomCase& k : cases) {
        GridPhoto f;
        const QPoint from = f.handle(k.handle);
        ASSERT_TRUE(f.adjuster.press(from)) << "handle " << int(k.handle);
        f.adjuster.move(from + k.delta, true);
        EXPECT_EQ(f.adjuster.extentRect(), k.extent) << "handle " << int(k.handle);
        // The cell now shows the part of the picture under it when the picture covers the extent.
        expectNear(f.cell().pictureExtent(), k.extent, 2, "cell");
        EXPECT_EQ(f.cell().rect(), QRectF(100, 100, 100, 100));
        f.adjuster.release(from + k.delta);
        EXPECT_EQ(f.session.history().stack().text(0), QStringLiteral("Zoom Picture"));
    }
}

TEST(PictureAdjuster, ZoomStopsAtFifteenPixelsAndGrowsAgainAtOnce) {
    GridPhoto f;
    QPoint p = f.handle(Handle::Right);
    f.adjuster.press(p);
    p += QPoint(-170, 0);
    f.adjuster.move(p, true);
    EXPECT_EQ(f.adjuster.extentRect().width(), 30);
    EXPECT_EQ(f.adjuster.extentRect().height(), 15);
    p += QPoint(-1, 0); // 29 x 14: refused
    f.adjuster.move(p, true);
    EXPECT_EQ(f.adjuster.extentRect().width(), 30);
    p += QPoint(1, 0); // back: 31 x 15 at once
    f.adjuster.move(p, true);
    EXPECT_EQ(f.adjuster.extentRect().width(), 31);
    EXPECT_EQ(f.adjuster.extentRect().height(), 15);
}

TEST(PictureAdjuster, PanMovesAGridPictureUnderItsCell) {
    GridPhoto f;
    const QPoint from = f.handle(Handle::Middle);
    drag(f.adjuster, from, {from + QPoint(4, 1), from + QPoint(7, 3)});
    EXPECT_EQ(f.adjuster.extentRect(), (IntRect{57, 103, 257, 203}));
    // The picture moved right and down, so the cell shows more of its left and top.
    EXPECT_EQ(f.cell().sourceRect, (IntBox{43, -3, 100, 100}));
    EXPECT_EQ(f.session.history().stack().text(0), QStringLiteral("Pan Picture"));
}

TEST(PictureAdjuster, PanOfATurnedFreePhotoFollowsThePointerOnScreen) {
    // The offset goes into the picture's own axes: turned a quarter clockwise, the picture's
    // "down" points left on the screen, so a move right shows what lies lower in the picture.
    struct Case {
        double rotation;
        IntBox source;
    };
    const std::vector<Case> cases = {{0, {-20, 0, 200, 100}},
                                     {90, {0, 20, 200, 100}},
                                     {180, {20, 0, 200, 100}},
                                     {270, {0, -20, 200, 100}}};
    for (const Case& k : cases) {
        CollageSession session;
        freeCells(session, {QRect(100, 100, 200, 100)}, picture({200, 100}));
        documentOf(session).freeCells[0].rotation = k.rotation;
        PictureAdjuster a(session);
        ASSERT_TRUE(a.bind(0));
        ASSERT_EQ(a.extentRect(), (IntRect{100, 100, 300, 200}));
        // The pan square turns with the photo about the extent's centre, which is its own.
        const QPoint from(200, 150);
        drag(a, from, {from + QPoint(20, 0)});
        EXPECT_EQ(documentOf(session).freeCells[0].sourceRect, k.source) << "rotation " << k.rotation;
        EXPECT_EQ(a.extentRect(), (IntRect{120, 100, 320, 200})) << "rotation " << k.rotation;
    }
}

TEST(PictureAdjuster, ManySmallPanStepsAddUpLikeOneMove) {
    // 150 picture pixels over 200 screen pixels: one screen pixel is less than a picture pixel.
    auto panned = [](const std::vector<QPoint>& steps) {
        CollageSession session;
        freeCells(session, {QRect(100, 100, 200, 100)}, picture({150, 75}));
        PictureAdjuster a(session);
        a.bind(0);
        drag(a, {200, 150}, steps);
        return documentOf(session).freeCells[0].sourceRect;
    };
    std::vector<QPoint> small;
    for (int i = 1; i <= 20; ++i)
        small.push_back(QPoint(200 + i, 150));
    const IntBox one = panned({QPoint(220, 150)});
    EXPECT_EQ(one.x, -15);
    EXPECT_EQ(panned(small), one);
}

TEST(PictureAdjuster, RotationTurnsThePictureInsideItsCell) {
    GridPhoto f;
    f.cell().pictureRotation = 355;
    // The knob on its stem 76 px above the middle (150, 150), turned back 5 degrees.
    ASSERT_EQ(f.adjuster.hitTest({143, 74}), Handle::Knob);
    EXPECT_EQ(f.adjuster.hitTest({150, 130}), Handle::None);
    ASSERT_TRUE(f.adjuster.press({143, 74}));
    EXPECT_EQ(f.adjuster.liveCell(), 0);
    f.adjuster.move({226, 150}, true); // three o'clock
    EXPECT_NEAR(f.cell().pictureRotationDelta, 95.26, 0.01);
    EXPECT_EQ(f.cell().rect(), QRectF(100, 100, 100, 100));
    f.adjuster.release({226, 150});
    EXPECT_NEAR(f.cell().pictureRotation, 450.26, 0.01);
    EXPECT_EQ(f.cell().pictureRotationDelta, 0);
    EXPECT_EQ(f.session.history().stack().text(0), QStringLiteral("Rotate Picture"));

    // The knob turned with the picture (90.26 degrees); the next turn first brings the stored
    // angle back within one turn.
    ASSERT_EQ(f.adjuster.hitTest({226, 150}), Handle::Knob);
    f.adjuster.press({226, 150});
    f.adjuster.move({150, 226}, true);
    const double delta = f.cell().pictureRotationDelta;
    EXPECT_NEAR(delta, 90, 1e-6);
    f.adjuster.release({150, 226});
    EXPECT_NEAR(f.cell().pictureRotation, 450.26 - 360 + delta, 0.01);
}

TEST(PictureAdjuster, HandlesTurnWithThePictureAndThePhoto) {
    CollageSession session;
    freeCells(session, {QRect(100, 100, 200, 100)}, picture({200, 100}));
    documentOf(session).freeCells[0].rotation = 60;
    documentOf(session).freeCells[0].pictureRotation = 30;
    PictureAdjuster a(session);
    a.bind(0);
    // 90 degrees in all: the rotate handle above the middle now lies to its right.
    EXPECT_EQ(a.hitTest({276, 150}), Handle::Knob);
    EXPECT_EQ(a.hitTest({200, 74}), Handle::None);
    EXPECT_EQ(a.cursorFor(Handle::Middle), Qt::SizeAllCursor);
    EXPECT_EQ(a.cursorFor(Handle::Knob), Qt::PointingHandCursor);
    EXPECT_EQ(a.cursorFor(Handle::TopRight), Qt::CrossCursor);
}

TEST(PictureAdjuster, EscapePutsThePictureBackWithNoHistory) {
    GridPhoto f;
    const CollageDocument before = documentOf(f.session);
    const QPoint from = f.handle(Handle::BottomRight);
    f.adjuster.press(from);
    f.adjuster.move(from + QPoint(0, 40), true);
    ASSERT_FALSE(documentOf(f.session) == before);
    f.adjuster.cancel();
    EXPECT_TRUE(documentOf(f.session) == before);
    EXPECT_EQ(f.adjuster.extentRect(), (IntRect{50, 100, 250, 200}));
    EXPECT_FALSE(f.session.inGesture());
    EXPECT_EQ(f.session.history().stack().count(), 0);
}

TEST(PictureAdjuster, ACellThatIsGoneUnbindsAndIsNeverTouched) {
    GridPhoto f;
    const QPoint pan = f.handle(Handle::Middle);
    documentOf(f.session).gridCells.clear();
    EXPECT_FALSE(f.adjuster.isBound());
    EXPECT_FALSE(f.adjuster.press(pan));
    f.adjuster.move(pan + QPoint(5, 5), true);
    EXPECT_TRUE(documentOf(f.session).gridCells.empty());
    EXPECT_EQ(f.adjuster.boundCell(), std::nullopt);
}

TEST(PictureAdjuster, PaintsARedDashedFrameWithFilledHandles) {
    GridPhoto f;
    QImage target(400, 300, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    {
        QPainter g(&target);
        f.adjuster.paint(g);
    }
    EXPECT_EQ(target.pixel(52, 102), kPictureAdjusterColor);  // handle 1
    EXPECT_EQ(target.pixel(150, 150), kPictureAdjusterColor); // the pan square
    EXPECT_EQ(target.pixel(146, 146),
              kPictureAdjusterColor); // its corner: a square    EXPECT_EQ(target.pixel(150, 74),
                                      // kPictureAdjusterColor); // the knob
    EXPECT_NE(target.pixel(146, 70), kPictureAdjusterColor); // ... is round
    EXPECT_EQ(target.pixel(120, 120), 0xFFFFFFFFu);
}

namespace {

// Where the pointer goes to turn a picture by `degrees` from its knob straight above `centre`.
QPoint turnedKnob(QPoint centre, double degrees) {
    const double a = degrees * kPi / 180;
    return centre + QPoint(int(std::lround(76 * std::sin(a))), int(-std::lround(76 * std::cos(a))));
}

// Picture pixels that are not the flat blue of the photo: the bare cell or a blended edge.
int bareCachePixels(const Cell& c) {
    int bare = 0;
    const QImage img = drawCellPicture(c, CellDrawContext{}).image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!near(img.pixel(x, y), QColor(0, 0, 255), 2)) ++bare;
    return bare;
}

} // namespace

TEST(PictureAdjuster, APictureThatFilledItsCellGrowsJustEnoughToKeepItCoveredWhileTurning) {
    struct Case {
        QSize cell;
        QSize photo;
        double degrees;
    };
    // Cells whose picture fills them exactly (same aspect) and cropped ones (2:1 in a square).
    const std::vector<Case> cases = {
        {{100, 100}, {200, 100}, 3},   {{100, 100}, {200, 100}, 30},  {{100, 100}, {200, 100}, 45},
        {{100, 100}, {200, 100}, 90},  {{100, 100}, {200, 100}, 135}, {{100, 100}, {200, 100}, -20},
        {{150, 100}, {300, 200}, 10},  {{150, 100}, {300, 200}, 60},  {{150, 100}, {300, 200}, 90},
        {{150, 100}, {300, 200}, 180}, {{100, 160}, {100, 160}, 33},  {{100, 160}, {100, 160}, 270},
    };
    for (const Case& k : cases) {
        CollageSession session;
        openSession(session);
        QImage blue(k.photo, QImage::Format_ARGB32_Premultiplied);
        blue.fill(QColor(0, 0, 255));
        gridPhoto(session, 0, QRect(QPoint(150 - k.cell.width() / 2, 150 - k.cell.height() / 2), k.cell),
                  blue);
        Cell& cell = documentOf(session).gridCells[0];
        PictureAdjuster a(session);
        ASSERT_TRUE(a.bind(0));
        const IntRect before = a.extentRect();
        QStringList said;
        QObject::connect(&session, &CollageSession::statusMessage, [&](const QString& t, int) { said << t; });

        const QPoint centre = wholeCentreOf(before);
        const QPoint knob = a.handles()[Handle::Knob].center();
        ASSERT_TRUE(a.press(knob)) << k.degrees;
        const QPoint to = turnedKnob(centre, k.degrees);
        a.move(to, true);
        const double turned = cell.pictureRotation + cell.pictureRotationDelta;
        EXPECT_NEAR(std::remainder(turned - k.degrees, 360.0), 0, 1.0);
        // Covered, to the pixel, and no more than the rounding's pixel beyond what coverage needs.
        const double need = coverScale(before, cell.rect(), turned);
        EXPECT_EQ(bareCachePixels(cell), 0) << k.degrees << " while turning";
        EXPECT_LE(a.extentRect().width(), std::ceil(before.width() * std::max(need, 1.0)) + 6) << k.degrees;
        EXPECT_EQ(centreOf(a.extentRect()), centreOf(before)) << k.degrees;
        a.release(to);
        EXPECT_EQ(bareCachePixels(cell), 0) << k.degrees << " after the release";
        EXPECT_EQ(cell.rect(), QRectF(QPointF(150 - k.cell.width() / 2, 150 - k.cell.height() / 2), k.cell));
        if (need > 1.001) {
            EXPECT_TRUE(!said.isEmpty() && said.last().contains(QStringLiteral("enlarged"))) << k.degrees;
        }
        EXPECT_EQ(session.history().stack().count(), 1);
        EXPECT_EQ(session.history().stack().text(0), QStringLiteral("Rotate Picture"));
    }
}

TEST(PictureAdjuster, TurningBackGivesThePictureItsSizeAgain) {
    GridPhoto f;
    const IntRect before = f.adjuster.extentRect();
    const QPoint knob = f.handle(Handle::Knob);
    f.adjuster.press(knob);
    f.adjuster.move(turnedKnob({150, 150}, 40), true);
    EXPECT_GT(f.adjuster.extentRect().width(), before.width());
    f.adjuster.move(knob, true);
    EXPECT_EQ(f.adjuster.extentRect(), before);
    f.adjuster.release(knob);
}

TEST(PictureAdjuster, APictureSmallerThanItsCellTurnsWithoutGrowing) {
    GridPhoto f;
    // Zoomed out below the cell first: it did not fill the cell, so it is left its size.
    const QPoint edge = f.handle(Handle::Bottom);
    drag(f.adjuster, edge, {edge + QPoint(0, -20)});
    const IntRect small = f.adjuster.extentRect();
    ASSERT_LT(small.height(), 100);
    const QPoint knob = f.handle(Handle::Knob);
    drag(f.adjuster, knob, {turnedKnob(wholeCentreOf(small), 30)});
    EXPECT_EQ(f.adjuster.extentRect(), small);
}
