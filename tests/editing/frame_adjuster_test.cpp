#include "editing/frame_adjuster.h"
#include "editing/selection_mark.h"
#include "overlay_canvases.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// A 2:1 photo on (100, 100)-(300, 200): centre (200, 150).
struct FreePhoto {
    Canvas canvas;
    FrameAdjuster adjuster{canvas};
    FreePhoto(const QImage& photo = picture({200, 100})) {
        freeCells(canvas, {QRect(10, 10, 40, 20), QRect(100, 100, 200, 100)}, photo);
        adjuster.bind(1);
    }
    CImgRect& cell() { return canvas.doc.freeCells[1]; }
    QPoint handle(int n) const { return adjuster.handles()[size_t(n)].center(); }
};

IntRect rectOf(const CImgRect& c) {
    return {int(c.x), int(c.y), int(c.x + c.width), int(c.y + c.height)};
}

} // namespace

TEST(OverlayGeometry, HandlesSitOnTheCornersEdgesAndMiddle) {
    const HandleBoxes h = handleBoxes({100, 100, 300, 200});
    const std::vector<QRect> expected = {
        QRect(100, 100, 5, 5),   QRect(197, 100, 5, 5),  QRect(295, 100, 5, 5), QRect(295, 147, 5, 5),
        QRect(295, 195, 5, 5),   QRect(197, 195, 5, 5),  QRect(100, 195, 5, 5), QRect(100, 147, 5, 5),
        QRect(195, 145, 10, 10), QRect(195, 125, 10, 10)};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(h[i + 1], expected[i]) << "handle " << i + 1;
}

TEST(OverlayGeometry, CommittedAngleComesBackWithinOneTurnBeforeAdding) {
    EXPECT_DOUBLE_EQ(committedAngle(350, 20), 370);
    EXPECT_DOUBLE_EQ(committedAngle(370, 20), 30);
    EXPECT_DOUBLE_EQ(committedAngle(360, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(committedAngle(-360, -5), -5);
    EXPECT_DOUBLE_EQ(committedAngle(-350, -20), -370);
}

TEST(FrameAdjuster, BindsToTheCellRectangleTruncated) {
    Canvas canvas;
    freeCells(canvas, {QRect(100, 100, 200, 100)}, picture({200, 100}));
    canvas.doc.freeCells[0].x = 100.7f;
    canvas.doc.freeCells[0].width = 199.6f;
    FrameAdjuster a(canvas);
    ASSERT_TRUE(a.bind(0));
    EXPECT_EQ(a.frameRect(), (IntRect{100, 100, 299, 200}));
    EXPECT_FALSE(a.bind(5));
    EXPECT_FALSE(a.isBound());
}

struct ResizeCase {
    int handle;
    QPoint delta;
    IntRect frame;
};

TEST(FrameAdjuster, ResizeKeepsTheCentreAndThePictureAspect) {
    const std::vector<ResizeCase> cases = {
        {4, {10, 0}, {95, 98, 305, 203}},  // 10 px wider: 5 on each side, height follows
        {8, {-10, 0}, {95, 98, 305, 203}}, // the left handle outwards
        {5, {10, 10}, {95, 98, 305, 203}}, // |dx| = |dy|: the width decides
        {1, {-10, -10}, {95, 98, 305, 203}}, {3, {10, -4}, {95, 98, 305, 203}},
        {5, {4, 10}, {90, 95, 310, 205}}, // the height decides, the width follows
        {2, {0, -10}, {90, 95, 310, 205}},   {6, {0, -20}, {120, 110, 280, 190}}, // smaller
        {7, {6, 0}, {103, 102, 297, 199}},
    };
    for (const ResizeCase& k : cases) {
        FreePhoto f;
        const QPoint from = f.handle(k.handle);
        ASSERT_TRUE(f.adjuster.press(from)) << "handle " << k.handle;
        f.adjuster.move(from + k.delta, true);
        EXPECT_EQ(f.adjuster.frameRect(), k.frame) << "handle " << k.handle;
        EXPECT_EQ(rectOf(f.cell()), k.frame) << "handle " << k.handle;
        EXPECT_EQ(f.adjuster.liveCell(), 1);
        f.adjuster.release(from + k.delta);
        // The release fits the picture again: the width from the aspect at the height.
        EXPECT_FLOAT_EQ(f.cell().height, float(k.frame.height()));
        EXPECT_FLOAT_EQ(f.cell().width, float(2 * k.frame.height()));
        EXPECT_EQ(f.adjuster.liveCell(), -1);
        EXPECT_EQ(f.canvas.history().stack().count(), 1);
    }
}

TEST(FrameAdjuster, AnEmptyFrameResizesFreely) {
    FreePhoto f{QImage()};
    const QPoint from = f.handle(5);
    drag(f.adjuster, from, {from + QPoint(10, 4)});
    EXPECT_EQ(rectOf(f.cell()), (IntRect{95, 98, 305, 202}));
}

TEST(FrameAdjuster, StopsAtSixteenPixelsAndGrowsAgainAtOnce) {
    Canvas canvas;
    freeCells(canvas, {QRect(100, 100, 40, 20)}, picture({200, 100}));
    FrameAdjuster a(canvas);
    a.bind(0);
    QPoint p = a.handles()[8].center();
    ASSERT_TRUE(a.press(p));
    std::vector<int> widths;
    for (int i = 0; i < 6; ++i) {
        p += QPoint(2, 0); // the left handle inwards: narrower by 2 each time
        a.move(p, true);
        widths.push_back(a.frameRect().width());
    }
    EXPECT_EQ(widths, (std::vector<int>{38, 36, 34, 32, 32, 32}));
    EXPECT_EQ(a.frameRect().height(), 16);
    a.move(p - QPoint(2, 0), true);
    EXPECT_EQ(a.frameRect().width(), 34);
    EXPECT_EQ(a.frameRect().height(), 17);
}

TEST(FrameAdjuster, HeldCtrlOrShiftDoesNotResizeButTheGestureGoesOn) {
    FreePhoto f;
    const QPoint from = f.handle(4);
    f.adjuster.press(from);
    f.adjuster.move(from + QPoint(40, 0), false);
    EXPECT_EQ(f.adjuster.frameRect(), (IntRect{100, 100, 300, 200}));
    f.adjuster.move(from + QPoint(50, 0), true); // measured from where the keys were let go
    EXPECT_EQ(f.adjuster.frameRect(), (IntRect{95, 98, 305, 203}));
}

TEST(FrameAdjuster, ARotationMovingOnlyAlongOneAxisDoesNothing) {
    FreePhoto f;
    const QPoint from = f.handle(9);
    const CollageDocument before = f.canvas.doc;
    ASSERT_TRUE(f.adjuster.press(from));
    f.adjuster.move(from + QPoint(30, 0), true);
    f.adjuster.move(from + QPoint(0, -25), true);
    EXPECT_EQ(f.cell().rotationDelta, 0);
    f.adjuster.release(from);
    EXPECT_TRUE(f.canvas.doc == before);
    EXPECT_EQ(f.canvas.history().stack().count(), 0);
}

TEST(FrameAdjuster, RotationFollowsThePointerAboutTheCentre) {
    FreePhoto f;
    const QPoint centre(200, 150);
    ASSERT_TRUE(f.adjuster.press(centre + QPoint(3, -3))); // 45 degrees
    f.adjuster.move(centre + QPoint(3, 3), true);          // straight below the press: skipped
    EXPECT_EQ(f.cell().rotationDelta, 0);
    f.adjuster.move(centre + QPoint(4, 4), true); // -45 degrees: a quarter turn clockwise
    EXPECT_NEAR(f.cell().rotationDelta, 90, 1e-6);
    f.adjuster.move(centre + QPoint(-3, 3), true); // -135: the press point stays the reference
    EXPECT_NEAR(f.cell().rotationDelta, 180, 1e-6);
    f.adjuster.release(centre);
    EXPECT_NEAR(f.cell().rotation, 180, 1e-6);
    EXPECT_EQ(f.cell().rotationDelta, 0);
    EXPECT_EQ(f.canvas.history().stack().text(0), QStringLiteral("Rotate Photo"));
}

TEST(FrameAdjuster, CommittedAngleIncludesTheGestureAndComesBackWithinOneTurnNextTime) {
    FreePhoto f;
    f.cell().rotation = 350;
    const QPoint centre(200, 150);
    auto turn = [&f, centre] {
        EXPECT_TRUE(f.adjuster.press(centre));
        f.adjuster.move(centre + QPoint(94, 34), true); // about 20 degrees clockwise
        const double delta = f.cell().rotationDelta;
        EXPECT_NEAR(delta, 19.88, 0.01);
        f.adjuster.release(centre + QPoint(94, 34));
        return delta;
    };
    const double first = turn();
    EXPECT_DOUBLE_EQ(f.cell().rotation, 350 + first);
    EXPECT_GT(f.cell().rotation, 360);
    const double second = turn();
    EXPECT_DOUBLE_EQ(f.cell().rotation, 350 + first - 360 + second);
}

TEST(FrameAdjuster, HandlesTurnWithThePhoto) {
    FreePhoto f;
    f.cell().rotation = 90;
    // The right-middle handle (295..300, 147..152) turned a quarter about (200, 150) lies below.
    EXPECT_EQ(f.adjuster.hitTest({200, 247}), 4);
    EXPECT_EQ(f.adjuster.hitTest({297, 149}), 0);
    // The top-left corner turns to the top right.
    EXPECT_EQ(f.adjuster.hitTest({248, 52}), 1);
    EXPECT_EQ(f.adjuster.hitTest({200, 150}), 9);
    f.cell().rotation = 0;
    EXPECT_EQ(f.adjuster.hitTest({297, 149}), 4);
    EXPECT_EQ(f.adjuster.hitTest({150, 150}), 0);
}

TEST(FrameAdjuster, CursorsByHandle) {
    FreePhoto f;
    EXPECT_EQ(f.adjuster.cursorFor(9), Qt::PointingHandCursor);
    for (int h = 1; h <= 8; ++h)
        EXPECT_EQ(f.adjuster.cursorFor(h), Qt::CrossCursor);
    EXPECT_FALSE(f.adjuster.cursorFor(0).has_value());
}

TEST(FrameAdjuster, DropHighlightTakesNoPresses) {
    FreePhoto f;
    f.adjuster.setDropHighlight(true);
    EXPECT_EQ(f.adjuster.hitTest(f.handle(4)), 0);
    EXPECT_FALSE(f.adjuster.press(f.handle(4)));
    EXPECT_FALSE(f.canvas.inGesture());
}

TEST(FrameAdjuster, EscapePutsThePhotoBackWithNoHistory) {
    FreePhoto f;
    const CollageDocument before = f.canvas.doc;
    const QPoint from = f.handle(5);
    f.adjuster.press(from);
    f.adjuster.move(from + QPoint(30, 30), true);
    ASSERT_FALSE(f.canvas.doc == before);
    f.adjuster.cancel();
    EXPECT_TRUE(f.canvas.doc == before);
    EXPECT_FALSE(f.adjuster.isPressed());
    EXPECT_FALSE(f.canvas.inGesture());
    EXPECT_EQ(f.canvas.dragSnapshotActive, 0);
    EXPECT_EQ(f.adjuster.frameRect(), (IntRect{100, 100, 300, 200}));
    EXPECT_EQ(f.canvas.history().stack().count(), 0);
}

TEST(FrameAdjuster, APressAndReleaseWithoutMovingLeavesNoStep) {
    FreePhoto f;
    f.cell().rotation = 370;
    const CollageDocument before = f.canvas.doc;
    for (int h : {4, 9}) {
        drag(f.adjuster, f.handle(h), {});
        EXPECT_TRUE(f.canvas.doc == before) << "handle " << h;
    }
    EXPECT_EQ(f.canvas.history().stack().count(), 0);
}

TEST(FrameAdjuster, ACellThatIsGoneUnbindsAndIsNeverTouched) {
    FreePhoto f;
    const QPoint handle = f.handle(4);
    f.canvas.doc.freeCells.pop_back();
    const CollageDocument after = f.canvas.doc;
    EXPECT_FALSE(f.adjuster.isBound());
    EXPECT_EQ(f.adjuster.hitTest(handle), 0);
    EXPECT_FALSE(f.adjuster.press(handle));
    f.adjuster.move(handle + QPoint(10, 0), true);
    f.adjuster.release(handle);
    EXPECT_TRUE(f.canvas.doc == after);
    QImage target(400, 300, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    QPainter g(&target);
    f.adjuster.paint(g);
    g.end();
    EXPECT_EQ(target.pixel(100, 100), 0xFFFFFFFFu);

    // Another style's list never stands in for the one bound.
    FreePhoto other;
    other.canvas.doc.style = CollageStyle::Grid;
    EXPECT_FALSE(other.adjuster.isBound());
    EXPECT_FALSE(other.adjuster.press(other.handle(4)));
}

TEST(FrameAdjuster, ACellRemovedMidGestureEndsTheGestureKeepingTheDocument) {
    FreePhoto f;
    const QPoint from = f.handle(4);
    f.adjuster.press(from);
    f.canvas.doc.freeCells.pop_back();
    f.adjuster.move(from + QPoint(10, 0), true);
    EXPECT_FALSE(f.adjuster.isPressed());
    EXPECT_FALSE(f.canvas.inGesture());
    EXPECT_EQ(f.canvas.doc.freeCells.size(), 1u);
}

TEST(FrameAdjuster, BindingAnotherCellMidTurnKeepsTheTurnAsOneStep) {
    FreePhoto f;
    f.adjuster.press({200, 150});
    f.adjuster.move({260, 250}, true);
    const double delta = f.cell().rotationDelta;
    ASSERT_NE(delta, 0);
    ASSERT_TRUE(f.adjuster.bind(0));
    EXPECT_EQ(f.canvas.doc.freeCells[1].rotationDelta, 0);
    EXPECT_DOUBLE_EQ(f.canvas.doc.freeCells[1].rotation, delta);
    EXPECT_FALSE(f.canvas.inGesture());
    EXPECT_EQ(f.canvas.history().stack().count(), 1);
    EXPECT_EQ(f.adjuster.frameRect(), (IntRect{10, 10, 50, 30}));
}

TEST(FrameAdjuster, PaintsGreenDashedFrameAndHandlesOrADarkerPlainFrame) {
    FreePhoto f;
    QImage target(400, 300, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    {
        QPainter g(&target);
        f.adjuster.paint(g);
    }
    EXPECT_EQ(target.pixel(297, 149), kFrameAdjusterColor); // handle 4, filled
    EXPECT_EQ(target.pixel(200, 150), kFrameAdjusterColor); // middle of the round handle
    EXPECT_EQ(target.pixel(150, 150), 0xFFFFFFFFu);         // inside the frame: untouched
    int dashed = 0;                                         // the left edge: dashes with gaps between
    for (int y = 110; y < 190; ++y)
        dashed += target.pixel(100, y) == kFrameAdjusterColor;
    EXPECT_GT(dashed, 40);
    EXPECT_LT(dashed, 70);

    // While turning: a line from the press point and a small disc at the pointer, unturned.
    f.adjuster.press({200, 150});
    f.adjuster.move({260, 250}, true);
    target.fill(Qt::white);
    {
        QPainter g(&target);
        f.adjuster.paint(g);
    }
    EXPECT_EQ(target.pixel(260, 250), kFrameAdjusterColor);
    EXPECT_EQ(target.pixel(261, 251), kFrameAdjusterColor);
    f.adjuster.cancel();

    f.adjuster.setDropHighlight(true);
    target.fill(Qt::white);
    {
        QPainter g(&target);
        f.adjuster.paint(g);
    }
    for (int y = 103; y < 200; y += 7)
        EXPECT_EQ(target.pixel(100, y), kDropHighlightColor) << y;
    EXPECT_EQ(target.pixel(297, 149), 0xFFFFFFFFu); // no handles
}

TEST(SelectionMark, DrawsAYellowFrameOnTheCellAndTakesNoPresses) {
    Canvas canvas;
    openCanvas(canvas);
    SelectionMark mark(canvas);
    ASSERT_TRUE(mark.bind(7));
    EXPECT_EQ(mark.hitTest(canvas.doc.gridCells[7].center().toPoint()), 0);
    EXPECT_FALSE(mark.press(canvas.doc.gridCells[7].center().toPoint()));
    QImage target(400, 300, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    {
        QPainter g(&target);
        mark.paint(g);
    }
    const CImgRect& c = canvas.doc.gridCells[7];
    const QPoint onEdge(int(c.x + c.width / 2), int(c.y));
    const QColor drawn = QColor::fromRgba(target.pixel(onEdge));
    EXPECT_GT(drawn.red(), 240);
    EXPECT_GT(drawn.green(), 240);
    EXPECT_LT(drawn.blue(), 150);
    EXPECT_EQ(target.pixel(c.center().toPoint()), 0xFFFFFFFFu);

    canvas.doc.gridCells.resize(5);
    EXPECT_FALSE(mark.isBound());
}
