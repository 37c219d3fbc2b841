// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/frame_adjuster.h"
#include "editing/selection_mark.h"
#include "overlay_canvases.h"
#include "support/session_access.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// A 2:1 photo on (100, 100)-(300, 200): centre (200, 150).
struct FreePhoto {
    // Declared before the adjuster, which is built from it, so the session exists when the
    // adjuster binds.
    CollageSession session;
    FrameAdjuster adjuster{session};
    FreePhoto(const QImage& photo = picture({200, 100})) {
        // The small first cell lets tests rebind elsewhere; the second matches the 2:1 picture
        // exactly, and the adjuster is bound to it at index 1.
        freeCells(session, {QRect(10, 10, 40, 20), QRect(100, 100, 200, 100)}, photo);
        adjuster.bind(1);
    }
    Cell& cell() { return documentOf(session).freeCells[1]; }
    // Centre of the handle's box in unturned page coordinates, which match where it is drawn only
    // at rotation 0.
    QPoint handle(Handle h) const { return adjuster.handles()[h].center(); }
    // The rotate knob where it is drawn: turned with the photo.
    QPoint knob() const {
        return adjuster.turnedFrame()
            .transform()
            .map(QRectF(adjuster.handles()[Handle::Knob]).center())
            .toPoint();
    }
};

// Right and bottom are x + width and y + height, each truncated after adding.
IntRect rectOf(const Cell& c) {
    return {int(c.x), int(c.y), int(c.x + c.width), int(c.y + c.height)};
}

} // namespace

// For the frame (100,100)-(300,200): eight 8-pixel boxes sit inside the frame at its corners and
// edge middles, a 10-pixel box lies on the centre (200,150), and the knob box lies above the top
// edge around (200,74). Entry 0 is not checked, hence i + 1.
TEST(OverlayGeometry, HandlesSitOnTheCornersEdgesAndMiddle) {
    const HandleBoxes h = handleBoxes({100, 100, 300, 200});
    const std::vector<QRect> expected = {
        QRect(100, 100, 8, 8),   QRect(196, 100, 8, 8), QRect(292, 100, 8, 8), QRect(292, 146, 8, 8),
        QRect(292, 192, 8, 8),   QRect(196, 192, 8, 8), QRect(100, 192, 8, 8), QRect(100, 146, 8, 8),
        QRect(195, 145, 10, 10), QRect(195, 69, 10, 10)};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(h.boxes[i + 1], expected[i]) << "handle " << i + 1;
}

// The stored angle is first brought within one turn, then the gesture's angle is added and the sum
// is not wrapped: 350 stays and gives 370, while 370 becomes 10 and gives 30; 360 and -360 become
// 0.
TEST(OverlayGeometry, CommittedAngleComesBackWithinOneTurnBeforeAdding) {
    EXPECT_DOUBLE_EQ(committedAngle(350, 20), 370);
    EXPECT_DOUBLE_EQ(committedAngle(370, 20), 30);
    EXPECT_DOUBLE_EQ(committedAngle(360, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(committedAngle(-360, -5), -5);
    EXPECT_DOUBLE_EQ(committedAngle(-350, -20), -370);
}

// x and width are truncated separately: 100 + 199 gives right 299, not int(300.3) = 300. A bind to
// an index past the list fails and leaves the adjuster unbound.
TEST(FrameAdjuster, BindsToTheCellRectangleTruncated) {
    CollageSession session;
    freeCells(session, {QRect(100, 100, 200, 100)}, picture({200, 100}));
    documentOf(session).freeCells[0].x = 100.7f;
    documentOf(session).freeCells[0].width = 199.6f;
    FrameAdjuster a(session);
    ASSERT_TRUE(a.bind(0));
    EXPECT_EQ(a.frameRect(), (IntRect{100, 100, 299, 200}));
    EXPECT_FALSE(a.bind(5));
    EXPECT_FALSE(a.isBound());
}

struct ResizeCase {
    Handle handle;
    QPoint delta;
    IntRect frame;
};

// The centre stays at (200,150) and the 2:1 aspect holds. The larger of |dx| and |dy| decides, the
// width on a tie, and that side grows by it, half on each side: Right +10 gives 210 by 105;
// BottomRight (4,10) gives 220 by 110; Bottom -20 gives 160 by 80; BottomLeft +6 moves the left
// edge inwards to 194 by 97.
TEST(FrameAdjuster, ResizeKeepsTheCentreAndThePictureAspect) {
    const std::vector<ResizeCase> cases = {
        {Handle::Right, {10, 0}, {95, 98, 305, 203}},        // 10 px wider: 5 on each side, height follows
        {Handle::Left, {-10, 0}, {95, 98, 305, 203}},        // the left handle outwards
        {Handle::BottomRight, {10, 10}, {95, 98, 305, 203}}, // |dx| = |dy|: the width decides
        {Handle::TopLeft, {-10, -10}, {95, 98, 305, 203}},
        {Handle::TopRight, {10, -4}, {95, 98, 305, 203}},
        {Handle::BottomRight, {4, 10}, {90, 95, 310, 205}}, // the height decides, the width follows
        {Handle::Top, {0, -10}, {90, 95, 310, 205}},
        {Handle::Bottom, {0, -20}, {120, 110, 280, 190}}, // smaller
        {Handle::BottomLeft, {6, 0}, {103, 102, 297, 199}},
    };
    for (const ResizeCase& k : cases) {
        FreePhoto f;
        const QPoint from = f.handle(k.handle);
        ASSERT_TRUE(f.adjuster.press(from)) << "handle " << int(k.handle);
        f.adjuster.move(from + k.delta, true);
        EXPECT_EQ(f.adjuster.frameRect(), k.frame) << "handle " << int(k.handle);
        EXPECT_EQ(rectOf(f.cell()), k.frame) << "handle " << int(k.handle);
        EXPECT_EQ(f.adjuster.liveCell(), 1);
        f.adjuster.release(from + k.delta);
        // The release fits the picture again: the width from the aspect at the height.
        EXPECT_FLOAT_EQ(f.cell().height, float(k.frame.height()));
        EXPECT_FLOAT_EQ(f.cell().width, float(2 * k.frame.height()));
        EXPECT_EQ(f.adjuster.liveCell(), std::nullopt);
        // Each case starts from a new fixture, so the one gesture is exactly one undo step.
        EXPECT_EQ(f.session.history().stack().count(), 1);
    }
}

// With no picture there is no aspect to keep: BottomRight (10,4) widens by 10 and heightens by 4
// about the centre, giving 210 by 104.
TEST(FrameAdjuster, AnEmptyFrameResizesFreely) {
    FreePhoto f{QImage()};
    const QPoint from = f.handle(Handle::BottomRight);
    drag(f.adjuster, from, {from + QPoint(10, 4)});
    EXPECT_EQ(rectOf(f.cell()), (IntRect{95, 98, 305, 202}));
}

// A 40 by 20 cell with a 2:1 picture: the left handle moves inwards 2 pixels a step, narrowing 38,
// 36, 34, 32, then holds because 30 wide would mean 15 high, under 16. Of 12 pixels moved inwards
// 4 went unused, yet moving back 2 widens to 34 by 17 at once.
TEST(FrameAdjuster, StopsAtSixteenPixelsAndGrowsAgainAtOnce) {
    CollageSession session;
    freeCells(session, {QRect(100, 100, 40, 20)}, picture({200, 100}));
    FrameAdjuster a(session);
    a.bind(0);
    QPoint p = a.handles()[Handle::Left].center();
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

// A move with false changes nothing but keeps the gesture; the next move with true counts only the
// 10 pixels since then, giving the same frame as Right +10.
TEST(FrameAdjuster, HeldCtrlOrShiftDoesNotResizeButTheGestureGoesOn) {
    FreePhoto f;
    const QPoint from = f.handle(Handle::Right);
    f.adjuster.press(from);
    f.adjuster.move(from + QPoint(40, 0), false);
    EXPECT_EQ(f.adjuster.frameRect(), (IntRect{100, 100, 300, 200}));
    f.adjuster.move(from + QPoint(50, 0), true); // measured from where the keys were let go
    EXPECT_EQ(f.adjuster.frameRect(), (IntRect{95, 98, 305, 203}));
}

TEST(FrameAdjuster, TheRotateKnobSitsAboveTheTopEdgeAndSmallMovesMakeSmallTurns) {
    const struct {
        QPoint to; // from the knob at (200, 74), 76 above the centre
        double degrees;
    } cases[] = {
        {{204, 74}, 3.01},    // a 4 px move turns about 3 degrees
        {{200, 34}, 0},       // dragged straight up: no turn, and the photo stays put
        {{276, 150}, 90},     // round to three o'clock
        {{276, 226}, 135},    // the press stays the reference of the whole turn
        {{124, 150}, -90},    // counter-clockwise is negative
        {{197, 226}, -177.74} // past half a turn, the shorter way round
    };
    for (const auto& k : cases) {
        FreePhoto f;
        ASSERT_EQ(f.knob(), QPoint(200, 74));
        // (196,66) lies 3 pixels above the 10-pixel knob box, which starts at y 69, so the knob
        // takes presses beyond its box.
        EXPECT_EQ(f.adjuster.hitTest({196, 66}), Handle::Knob);  // a hand's width around it
        EXPECT_EQ(f.adjuster.hitTest({200, 150}), Handle::None); // the middle is the photo's
        ASSERT_TRUE(f.adjuster.press({200, 74}));
        f.adjuster.move(k.to, true);
        EXPECT_NEAR(f.cell().rotationDelta, k.degrees, 0.01) << k.to.x() << "," << k.to.y();
        EXPECT_EQ(f.cell().rect(), QRectF(100, 100, 200, 100));
        f.adjuster.release(k.to);
        EXPECT_NEAR(f.cell().rotation, k.degrees, 0.01);
        EXPECT_EQ(f.cell().rotationDelta, 0);
        EXPECT_EQ(f.session.history().stack().count(), k.degrees == 0 ? 0 : 1);
    }
}

// Snapping rounds the whole angle, stored plus gesture, to a multiple of 15: 10 plus about 2
// degrees becomes 15, not 10 plus 15. Unlike resizing, a move with false still turns.
TEST(FrameAdjuster, ShiftSnapsTheWholeAngleToFifteenDegrees) {
    FreePhoto f;
    f.cell().rotation = 10;
    ASSERT_TRUE(f.adjuster.press(f.knob()));
    f.adjuster.setSnap(true);
    f.adjuster.move(f.knob() + QPoint(3, 0), false); // Shift held: still turning, snapped
    EXPECT_NEAR(f.cell().rotation + f.cell().rotationDelta, 15, 1e-9);
    f.adjuster.move({276, 150}, false);
    EXPECT_NEAR(f.cell().rotation + f.cell().rotationDelta, 90, 1e-9);
    f.adjuster.setSnap(false);
    f.adjuster.release({276, 150});
    EXPECT_NEAR(f.cell().rotation, 90, 1e-9);
    EXPECT_EQ(f.session.history().stack().text(0), QStringLiteral("Rotate Photo"));
}

// The first turn leaves 370 stored unwrapped; the second press brings it back to 10 before adding.
// The end point is the press point rotated 20 degrees and rounded to whole pixels, so the measured
// turn is only near 20.
TEST(FrameAdjuster, CommittedAngleIncludesTheGestureAndComesBackWithinOneTurnNextTime) {
    FreePhoto f;
    f.cell().rotation = 350;
    const QPointF centre(200, 150);
    auto turn = [&f, centre] {
        const QPoint from = f.knob();
        EXPECT_TRUE(f.adjuster.press(from));
        // The press point carried 20 degrees further round the centre.
        const QPoint to = QTransform()
                              .translate(centre.x(), centre.y())
                              .rotate(20)
                              .translate(-centre.x(), -centre.y())
                              .map(QPointF(from))
                              .toPoint();
        f.adjuster.move(to, true);
        const double delta = f.cell().rotationDelta;
        EXPECT_NEAR(delta, 20, 1.0);
        f.adjuster.release(to);
        return delta;
    };
    const double first = turn();
    EXPECT_DOUBLE_EQ(f.cell().rotation, 350 + first);
    EXPECT_GT(f.cell().rotation, 360);
    const double second = turn();
    EXPECT_DOUBLE_EQ(f.cell().rotation, 350 + first - 360 + second);
}

// At rotation 90 hit-testing follows the turned handles: the top-left box centred near (103,103)
// goes to about (247,53), the knob from (200,74) to (276,150), and the unturned spots no longer
// hit.
TEST(FrameAdjuster, HandlesTurnWithThePhoto) {
    FreePhoto f;
    f.cell().rotation = 90;
    // The right-middle handle (295..300, 147..152) turned a quarter about (200, 150) lies below.
    EXPECT_EQ(f.adjuster.hitTest({200, 247}), Handle::Right);
    EXPECT_EQ(f.adjuster.hitTest({297, 149}), Handle::None);
    // The top-left corner turns to the top right.
    EXPECT_EQ(f.adjuster.hitTest({248, 52}), Handle::TopLeft);
    EXPECT_EQ(f.adjuster.hitTest({276, 150}), Handle::Knob); // the knob, to the right now
    EXPECT_EQ(f.adjuster.hitTest({200, 74}), Handle::None);
    f.cell().rotation = 0;
    EXPECT_EQ(f.adjuster.hitTest({297, 149}), Handle::Right);
    EXPECT_EQ(f.adjuster.hitTest({150, 150}), Handle::None);
}

// Handle::None yields an empty optional rather than any cursor.
TEST(FrameAdjuster, CursorsByHandle) {
    FreePhoto f;
    EXPECT_EQ(f.adjuster.cursorFor(Handle::Knob), Qt::PointingHandCursor);
    for (const Handle h : kResizeHandles)
        EXPECT_EQ(f.adjuster.cursorFor(h), Qt::CrossCursor);
    EXPECT_FALSE(f.adjuster.cursorFor(Handle::None).has_value());
}

// In drop-highlight mode no handle is hit, so a press over one is refused and no session gesture
// starts.
TEST(FrameAdjuster, DropHighlightTakesNoPresses) {
    FreePhoto f;
    f.adjuster.setDropHighlight(true);
    EXPECT_EQ(f.adjuster.hitTest(f.handle(Handle::Right)), Handle::None);
    EXPECT_FALSE(f.adjuster.press(f.handle(Handle::Right)));
    EXPECT_FALSE(f.session.inGesture());
}

// cancel restores the whole document as it was at the press and closes the gesture and the drag
// snapshot without recording anything.
TEST(FrameAdjuster, EscapePutsThePhotoBackWithNoHistory) {
    FreePhoto f;
    const CollageDocument before = documentOf(f.session);
    const QPoint from = f.handle(Handle::BottomRight);
    f.adjuster.press(from);
    f.adjuster.move(from + QPoint(30, 30), true);
    ASSERT_FALSE(documentOf(f.session) == before);
    f.adjuster.cancel();
    EXPECT_TRUE(documentOf(f.session) == before);
    EXPECT_FALSE(f.adjuster.isPressed());
    EXPECT_FALSE(f.session.inGesture());
    EXPECT_FALSE(f.session.inDragSnapshot());
    EXPECT_EQ(f.adjuster.frameRect(), (IntRect{100, 100, 300, 200}));
    EXPECT_EQ(f.session.history().stack().count(), 0);
}

// Rotation 370 is outside one turn, so a release that committed a zero turn would still rewrite it
// to 10; the document staying equal shows a motionless press and release change nothing.
TEST(FrameAdjuster, APressAndReleaseWithoutMovingLeavesNoStep) {
    FreePhoto f;
    f.cell().rotation = 370;
    const CollageDocument before = documentOf(f.session);
    for (const Handle h : {Handle::Right, Handle::Knob}) {
        drag(f.adjuster, f.handle(h), {});
        EXPECT_TRUE(documentOf(f.session) == before) << "handle " << int(h);
    }
    EXPECT_EQ(f.session.history().stack().count(), 0);
}

// Removing the bound cell unbinds the adjuster: hits, presses, moves and releases do nothing, and
// paint leaves the frame's corner white.
TEST(FrameAdjuster, ACellThatIsGoneUnbindsAndIsNeverTouched) {
    FreePhoto f;
    const QPoint handle = f.handle(Handle::Right);
    documentOf(f.session).freeCells.pop_back();
    const CollageDocument after = documentOf(f.session);
    EXPECT_FALSE(f.adjuster.isBound());
    EXPECT_EQ(f.adjuster.hitTest(handle), Handle::None);
    EXPECT_FALSE(f.adjuster.press(handle));
    f.adjuster.move(handle + QPoint(10, 0), true);
    f.adjuster.release(handle);
    EXPECT_TRUE(documentOf(f.session) == after);
    QImage target(400, 300, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    QPainter g(&target);
    f.adjuster.paint(g);
    g.end();
    EXPECT_EQ(target.pixel(100, 100), 0xFFFFFFFFu);

    // Another style's list never stands in for the one bound.
    FreePhoto other;
    // Switching the style makes the bound Free index not count even though freeCells still holds
    // that cell.
    documentOf(other.session).style = CollageStyle::Grid;
    EXPECT_FALSE(other.adjuster.isBound());
    EXPECT_FALSE(other.adjuster.press(other.handle(Handle::Right)));
}

// The move after the cell went away ends the gesture instead of writing to a missing cell, and the
// list keeps its one cell.
TEST(FrameAdjuster, ACellRemovedMidGestureEndsTheGestureKeepingTheDocument) {
    FreePhoto f;
    const QPoint from = f.handle(Handle::Right);
    f.adjuster.press(from);
    documentOf(f.session).freeCells.pop_back();
    f.adjuster.move(from + QPoint(10, 0), true);
    EXPECT_FALSE(f.adjuster.isPressed());
    EXPECT_FALSE(f.session.inGesture());
    EXPECT_EQ(documentOf(f.session).freeCells.size(), 1u);
}

// Binding cell 0 mid-turn commits the turn first: the delta is added to the old cell's rotation of
// 0, one step is recorded, and the frame moves to (10,10)-(50,30).
TEST(FrameAdjuster, BindingAnotherCellMidTurnKeepsTheTurnAsOneStep) {
    FreePhoto f;
    f.adjuster.press({200, 74});
    f.adjuster.move({260, 250}, true);
    const double delta = f.cell().rotationDelta;
    ASSERT_NE(delta, 0);
    ASSERT_TRUE(f.adjuster.bind(0));
    EXPECT_EQ(documentOf(f.session).freeCells[1].rotationDelta, 0);
    EXPECT_DOUBLE_EQ(documentOf(f.session).freeCells[1].rotation, delta);
    EXPECT_FALSE(f.session.inGesture());
    EXPECT_EQ(f.session.history().stack().count(), 1);
    EXPECT_EQ(f.adjuster.frameRect(), (IntRect{10, 10, 50, 30}));
}

// Unpressed, the frame is drawn with handles, the filled knob and its stem down to the top edge at
// 100, leaving the inside untouched; dashes colour more than 40 but fewer than 70 of 80 left-edge
// pixels.
TEST(FrameAdjuster, PaintsGreenDashedFrameAndHandlesOrADarkerPlainFrame) {
    FreePhoto f;
    QImage target(400, 300, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    {
        QPainter g(&target);
        f.adjuster.paint(g);
    }
    EXPECT_EQ(target.pixel(297, 149), kFrameAdjusterColor); // handle 4, filled
    EXPECT_EQ(target.pixel(200, 74), kFrameAdjusterColor);  // middle of the round knob
    EXPECT_NE(target.pixel(200, 88), 0xFFFFFFFFu);          // its stem down to the top edge
    EXPECT_EQ(target.pixel(200, 150), 0xFFFFFFFFu);         // inside the frame: untouched
    EXPECT_EQ(target.pixel(150, 150), 0xFFFFFFFFu);
    int dashed = 0; // the left edge: dashes with gaps between
    for (int y = 110; y < 190; ++y)
        dashed += target.pixel(100, y) == kFrameAdjusterColor;
    EXPECT_GT(dashed, 40);
    EXPECT_LT(dashed, 70); // While turning: the angle in a dark label beside the pointer, unturned.
    // Turned 90 degrees to (276,150): the angle label is found below and right of the pointer by
    // counting dark pixels.
    f.adjuster.press({200, 74});
    f.adjuster.move({276, 150}, true);
    target.fill(Qt::white);
    {
        QPainter g(&target);
        f.adjuster.paint(g);
    }
    int dark = 0;
    for (int y = 160; y < 195; ++y)
        for (int x = 285; x < 330; ++x)
            dark += qGray(target.pixel(x, y)) < 120;
    EXPECT_GT(dark, 100);
    f.adjuster.cancel();

    // After cancel, drop highlight draws the left edge solid in its own colour, sampled every 7
    // pixels, with no handles.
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

// bind(7) succeeding means the opened grid has at least eight cells. The mark only draws: no hit,
// no press, a yellow line on the top edge of cell 7 with its centre left white, and shrinking the
// grid to 5 cells unbinds it.
TEST(SelectionMark, DrawsAYellowFrameOnTheCellAndTakesNoPresses) {
    CollageSession session;
    openSession(session);
    SelectionMark mark(session);
    ASSERT_TRUE(mark.bind(7));
    EXPECT_EQ(mark.hitTest(documentOf(session).gridCells[7].center().toPoint()), Handle::None);
    EXPECT_FALSE(mark.press(documentOf(session).gridCells[7].center().toPoint()));
    QImage target(400, 300, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    {
        QPainter g(&target);
        mark.paint(g);
    }
    const Cell& c = documentOf(session).gridCells[7];
    const QPoint onEdge(int(c.x + c.width / 2), int(c.y));
    const QColor drawn = QColor::fromRgba(target.pixel(onEdge));
    EXPECT_GT(drawn.red(), 240);
    EXPECT_GT(drawn.green(), 240);
    EXPECT_LT(drawn.blue(), 150);
    EXPECT_EQ(target.pixel(c.center().toPoint()), 0xFFFFFFFFu);

    documentOf(session).gridCells.resize(5);
    EXPECT_FALSE(mark.isBound());
}
