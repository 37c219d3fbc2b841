// SPDX-License-Identifier: GPL-3.0-or-later
// The text overlay without a window: its handle arithmetic as tables, and its gestures on a
// canvas, each ending in one history entry or, given up, in none.
#include "editing/text_adjuster.h"
#include "session/collage_session.h"
#include "session/history.h"
#include "support/session_access.h"

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

IntRect rect(int l, int t, int r, int b) {
    return IntRect{l, t, r, b};
}

// A canvas with one caption, selected, its box at (x, y) of w x h.
struct Captioned {
    CollageSession c;
    TextAdjuster overlay{c};
    explicit Captioned(QRectF box = QRectF(0, 0, 100, 40), CollageStyle style = CollageStyle::Grid) {
        c.setFixedSeed(1);
        c.create(400, 300);
        if (style == CollageStyle::Free) c.enterFree(3);
        Caption* t = SessionTestAccess::addCaption(c, "Caption");
        t->x = float(box.x());
        t->y = float(box.y());
        t->width = float(box.width());
        t->height = float(box.height());
        c.history().clear();
        c.showCaptionSettings(0);
        overlay.bind(0);
    }
    Caption& item() { return documentOf(c).textsOf(documentOf(c).style)->front(); }
};

} // namespace

TEST(TextAdjuster, ResizeGrowsAboutTheCentreInScreenAxes) {
    struct Case {
        const char* name;
        Handle handle;
        QPoint to; // from (0, 0)
        IntRect expected;
    };
    const Case cases[] = {
        {"bottom-right out by (20, 10)", Handle::BottomRight, {20, 10}, rect(-10, -5, 110, 45)},
        {"top-left out by (-20, -10)", Handle::TopLeft, {-20, -10}, rect(-10, -5, 110, 45)},
        {"right-middle 10 right: 5 each side", Handle::Right, {10, 99}, rect(-5, 0, 105, 40)},
        {"left-middle 10 right shrinks", Handle::Left, {10, 0}, rect(5, 0, 95, 40)},
        {"top-middle up ignores x", Handle::Top, {30, -10}, rect(0, -5, 100, 45)},
        {"bottom-left", Handle::BottomLeft, {-4, 6}, rect(-2, -3, 102, 43)},
        {"top-right", Handle::TopRight, {6, 4}, rect(-3, 2, 103, 38)},
        {"bottom-middle", Handle::Bottom, {8, -10}, rect(0, 5, 100, 35)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(resizeTextFrame(rect(0, 0, 100, 40), k.handle, {0, 0}, k.to), k.expected);
    }
    // Odd sizes divide towards zero on both sides of the centre.
    EXPECT_EQ(resizeTextFrame(rect(0, 0, 100, 40), Handle::Right, {0, 0}, {-7, 0}), rect(4, 0, 97, 40));
}

TEST(TextAdjuster, HandlesSitOnTheFrameAndRotationIsMeasuredAboutTheCentre) {
    const auto h = textHandles(rect(0, 0, 100, 40));
    EXPECT_EQ(h[Handle::TopLeft], QRect(0, 0, 8, 8));
    EXPECT_EQ(h[Handle::Right], QRect(92, 16, 8, 8));
    EXPECT_EQ(h[Handle::BottomRight], QRect(92, 32, 8, 8));
    EXPECT_EQ(h[Handle::Knob], QRect(45, -31, 10, 10)); // the knob on its stem above the top edge

    struct Case {
        QPoint press, to;
        double degrees;
    };
    const Case cases[] = {
        {{50, 20}, {51, 120}, 89.427}, // from the centre itself the start angle is 0
        {{60, 20}, {50, 30}, 90.0},    // a quarter turn clockwise
        {{60, 20}, {60, 10}, -45.0},   // counter-clockwise is negative
        {{50, -26}, {96, 20}, 90.0},   // from the knob round to three o'clock
        {{50, -26}, {4, 20}, -90.0},   {{50, -26}, {54, -26}, 4.97}, // a small hand movement is a small turn
        {{50, -26}, {50, -66}, 0.0},  // straight out from the centre: no turn, no move
        {{96, 20}, {4, 21}, 178.75},  // nearly half a turn clockwise...
        {{96, 20}, {4, 19}, -178.75}, // ...and past it, the shorter way round
    };
    for (const Case& k : cases)
        EXPECT_NEAR(textRotationDelta(rect(0, 0, 100, 40), k.press, k.to), k.degrees, 0.01);
    // Shift: the whole angle on a multiple of 15 degrees.
    EXPECT_NEAR(textRotationDelta(rect(0, 0, 100, 40), {50, -26}, {54, -26}, 0, true), 0, 1e-9);
    EXPECT_NEAR(textRotationDelta(rect(0, 0, 100, 40), {50, -26}, {96, 8}, 0, true), 75, 1e-9);
    EXPECT_NEAR(textRotationDelta(rect(0, 0, 100, 40), {50, -26}, {96, 8}, 10, true), 80, 1e-9);
}

TEST(TextAdjuster, AResizeIsOneEntryAndUndoesToTheBoxBefore) {
    Captioned s;
    const CollageDocument before = documentOf(s.c);
    ASSERT_TRUE(s.overlay.isBound());
    EXPECT_EQ(s.overlay.hitTest({97, 37}), Handle::BottomRight);
    EXPECT_EQ(s.overlay.cursorFor(Handle::BottomRight), Qt::CrossCursor);
    ASSERT_TRUE(s.overlay.press({97, 37}));
    EXPECT_TRUE(s.c.inGesture());
    s.overlay.move({117, 47}, true);
    EXPECT_EQ(s.item().box(), QRectF(-10, -5, 120, 50));
    EXPECT_EQ(s.item().fontSize, 32); // the text wraps in the new box; its size stays
    s.overlay.release({117, 47});
    EXPECT_FALSE(s.c.inGesture());
    QUndoStack& stack = s.c.history().stack();
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.undoText(), "Resize Text");
    stack.undo();
    EXPECT_TRUE(documentOf(s.c) == before);
    EXPECT_FALSE(s.overlay.isBound()); // the undo cleared the selection
}

TEST(TextAdjuster, BelowSixteenPixelsTheBoxWaitsAndTheResizeResumes) {
    Captioned s(QRectF(0, 0, 40, 40));
    s.item().text = "i"; // narrower than the smallest box
    s.item().fontSize = 6;
    ASSERT_TRUE(s.overlay.press({37, 17})); // right-middle
    const struct {
        int x;
        int frameWidth;
        float boxWidth;
    } steps[] = {{25, 28, 28}, {13, 16, 16}, {11, 14, 16}, {5, 8, 16},
                 {11, 14, 16}, {13, 16, 16}, {23, 26, 26}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.x);
        s.overlay.move({step.x, 17}, true);
        EXPECT_EQ(s.overlay.pointerFrame().width(), step.frameWidth);
        EXPECT_FLOAT_EQ(s.item().width, step.boxWidth);
        EXPECT_FLOAT_EQ(s.item().height, 40);
    }
    s.overlay.release({23, 17});
}

TEST(TextAdjuster, RotationFollowsThePointerAndIsCommittedAtTheRelease) {
    Captioned s(QRectF(0, 100, 100, 40)); // room above for the knob
    QUndoStack& stack = s.c.history().stack();
    // The knob sits above the box, with room around it for a hand; the middle is no handle.
    EXPECT_EQ(s.overlay.hitTest({50, 74}), Handle::Knob);
    EXPECT_EQ(s.overlay.hitTest({47, 67}), Handle::Knob);
    EXPECT_EQ(s.overlay.hitTest({50, 120}), Handle::None);
    EXPECT_EQ(s.overlay.cursorFor(Handle::Knob), Qt::PointingHandCursor);
    ASSERT_TRUE(s.overlay.press({50, 74}));
    s.overlay.move({50, 34}, true); // dragged straight up: neither turned nor moved
    EXPECT_EQ(s.item().rotationDelta, 0);
    EXPECT_EQ(s.item().box(), QRectF(0, 100, 100, 40));
    s.overlay.move({96, 120}, true);
    EXPECT_NEAR(s.item().rotationDelta, 90, 0.01);
    EXPECT_EQ(s.item().rotation, 0); // the hit test still uses the committed angle
    s.overlay.release({96, 120});
    EXPECT_NEAR(s.item().rotation, 90, 0.01);
    EXPECT_EQ(s.item().rotationDelta, 0);
    EXPECT_EQ(stack.undoText(), "Rotate Text");
    // The knob turned with the box: now to the right of the centre.
    s.c.showCaptionSettings(0);
    EXPECT_EQ(s.overlay.hitTest({96, 120}), Handle::Knob);

    // The committed angle is brought into range before a turn is added, never after.
    s.item().rotation = 350;
    ASSERT_TRUE(s.overlay.press({42, 75})); // the knob turned back 10 degrees
    s.overlay.move({66, 77}, true);
    const double turn = textRotationDelta(rect(0, 100, 100, 140), {42, 75}, {66, 77});
    EXPECT_NEAR(turn, 30.5, 0.3);
    s.overlay.release({66, 77});
    EXPECT_NEAR(s.item().rotation, 350 + turn, 1e-9);
    ASSERT_EQ(s.overlay.hitTest({66, 77}), Handle::Knob);
    s.overlay.press({66, 77});
    s.overlay.move({86, 91}, true);
    const double second = textRotationDelta(rect(0, 100, 100, 140), {66, 77}, {86, 91});
    s.overlay.release({86, 91});
    EXPECT_NEAR(s.item().rotation, 350 + turn - 360 + second, 1e-9);
}

TEST(TextAdjuster, TheResizeHandleStopsAtTheText) {
    Captioned s(QRectF(0, 0, 200, 60));
    const QSizeF need = s.item().textExtent();
    ASSERT_LT(need.width(), 200);
    ASSERT_TRUE(s.overlay.press({197, 27})); // right-middle
    s.overlay.move({40, 27}, true);          // 157 narrower: far less than the text
    EXPECT_FLOAT_EQ(s.item().width, float(need.width()));
    EXPECT_NEAR(s.item().box().center().x(), 100, 1);
    s.overlay.release({40, 27});
}

TEST(TextAdjuster, EscapeGivesTheGestureUpAndFreeStyleDrawsFromASnapshot) {
    Captioned s(QRectF(20, 20, 100, 40), CollageStyle::Free);
    const CollageDocument before = documentOf(s.c);
    ASSERT_TRUE(s.overlay.press({117, 57}));
    EXPECT_EQ(s.c.inTextSnapshot(), 1);
    s.overlay.move({140, 80}, true);
    EXPECT_FALSE(documentOf(s.c) == before);
    s.overlay.cancel();
    EXPECT_TRUE(documentOf(s.c) == before);
    EXPECT_EQ(s.c.inTextSnapshot(), 0);
    EXPECT_EQ(s.c.history().stack().count(), 0);
    EXPECT_FALSE(s.overlay.isPressed());
    // A press beside the handles is left to the canvas.
    EXPECT_FALSE(s.overlay.press({45, 40}));
    EXPECT_FALSE(s.c.inGesture());
}

TEST(TextAdjuster, TheBindingIsCheckedAtEveryUse) {
    Captioned s;
    s.overlay.bind(3); // no such caption
    EXPECT_FALSE(s.overlay.isBound());
    EXPECT_EQ(s.overlay.hitTest({50, 20}), Handle::None);
    s.overlay.bind(0);
    EXPECT_TRUE(s.overlay.isBound());
    s.c.deleteSelectedText();
    EXPECT_FALSE(s.overlay.isBound());
    EXPECT_FALSE(s.overlay.press({50, 20}));
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter g(&image);
    s.overlay.paint(g); // draws nothing, touches nothing
    g.end();
    EXPECT_EQ(image.pixel(50, 20), 0xFFFFFFFFu);
}

TEST(TextAdjuster, PaintsTheDashedFrameAndHandlesInGreen) {
    Captioned s(QRectF(10, 60, 100, 40));
    QImage image(200, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter g(&image);
    s.overlay.paint(g);
    g.end();
    EXPECT_EQ(image.pixel(12, 62), 0xFF00FF00u); // top-left handle
    EXPECT_EQ(image.pixel(60, 34), 0xFF00FF00u); // rotate knob above the box
    EXPECT_EQ(image.pixel(60, 80), 0xFFFFFFFFu); // the middle of the box: nothing
    EXPECT_EQ(image.pixel(40, 80), 0xFFFFFFFFu);
}
