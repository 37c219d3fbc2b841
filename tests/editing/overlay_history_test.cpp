// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/frame_adjuster.h"
#include "editing/picture_adjuster.h"
#include "editing/split_adjuster.h"
#include "overlay_canvases.h"
#include "support/session_access.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// A named test case: setUp builds the canvas, run performs one drag, and name is the undo text the
// stack must show afterwards.
struct Gesture {
    const char* name;
    std::function<void(CollageSession&)> setUp;
    std::function<void(CollageSession&)> run;
};

// Two free cells with the same 2:1 aspect as the 200 x 100 picture; frameDrag binds cell 1.
void freePhotos(CollageSession& c) {
    freeCells(c, {QRect(20, 20, 80, 40), QRect(100, 100, 200, 100)}, picture({200, 100}));
}

// Grid cell 3 is moved onto a 100 x 100 square and given a 2:1 photo cropped to fill it.
void gridPhotos(CollageSession& c) {
    openSession(c);
    gridPhoto(c, 3, QRect(100, 100, 100, 100), picture({200, 100}));
}

// A root split at ratio 0.5 with leaves for cells 0 and 1, laid into (20, 10)-(220, 210) with a 5
// px gap between the panes.
void classicPhotos(CollageSession& c) {
    classicTree(c, {splitOf(SplitOrientation::LeftRight, 0.5, 1, 2), leafOf(0, 0), leafOf(1, 0)},
                {20, 10, 220, 210}, 5);
}

// Binds free cell 1, presses on the handle's centre and stops halfway before the full delta, so
// the drag has two moves.
void frameDrag(CollageSession& c, Handle handle, QPoint delta) {
    FrameAdjuster a(c);
    a.bind(1);
    const QPoint from = a.handles()[handle].center();
    drag(a, from, {from + delta / 2, from + delta});
}

// ASSERT_TRUE in a void helper returns only from the helper, so a failed bind still lets the test
// go on.
void pictureDrag(CollageSession& c, int cell, Handle handle, QPoint delta) {
    PictureAdjuster a(c);
    ASSERT_TRUE(a.bind(cell));
    const QPoint from = a.handles()[handle].center();
    drag(a, from, {from + delta / 2, from + delta});
}

// The same names appear with different setups, so grid, Classic and free cells each get checked.
const std::vector<Gesture>& gestures() {
    static const std::vector<Gesture> all = {
        {"Resize Photo", freePhotos,
         [](CollageSession& c) {
             frameDrag(c, Handle::BottomRight, {12, 9});
         }},
        {"Rotate Photo", freePhotos,
         [](CollageSession& c) {
             frameDrag(c, Handle::Knob, {40, 30});
         }},
        {"Zoom Picture", gridPhotos,
         [](CollageSession& c) {
             pictureDrag(c, 3, Handle::Top, {0, -20});
         }},
        {"Pan Picture", gridPhotos,
         [](CollageSession& c) {
             pictureDrag(c, 3, Handle::Middle, {-9, 14});
         }},
        {"Rotate Picture", gridPhotos,
         [](CollageSession& c) {
             pictureDrag(c, 3, Handle::Knob, {30, 20});
         }},
        {"Zoom Picture", classicPhotos,
         [](CollageSession& c) {
             pictureDrag(c, 1, Handle::Left, {-25, 0});
         }},
        {"Pan Picture", freePhotos,
         [](CollageSession& c) {
             pictureDrag(c, 1, Handle::Middle, {13, -7});
         }},
        {"Rotate Picture", freePhotos,
         [](CollageSession& c) {
             pictureDrag(c, 0, Handle::Knob, {-20, 15});
         }},
        {"Move Divider", classicPhotos,
         [](CollageSession& c) {
             SplitAdjuster a(c);
             a.place(0);
             // Starts at x 119, near the middle of the 20 to 220 area, where a 0.5 split puts the
             // divider.
             drag(a, {119, 50}, {{100, 52}, {90, 60}});
         }},
    };
    return all;
}

} // namespace

// Each gesture runs on a fresh session, so no state carries over between cases. The run must
// change the document, finish both the gesture and the drag snapshot, and leave exactly one undo
// step named like the gesture. Undo must then give back the document from before, and redo the one
// from after.
TEST(OverlayHistory, EachGestureIsOneStepThatUndoesToTheCollageBeforeIt) {
    for (const Gesture& g : gestures()) {
        CollageSession session;
        g.setUp(session);
        const CollageDocument before = documentOf(session);
        g.run(session);
        const CollageDocument after = documentOf(session);
        EXPECT_FALSE(after == before) << g.name;
        EXPECT_FALSE(session.inGesture()) << g.name;
        EXPECT_FALSE(session.inDragSnapshot()) << g.name;
        QUndoStack& stack = session.history().stack();
        // Every setUp ends by clearing history, so a count of 1 means press, moves and release
        // made a single entry rather than one per move.
        ASSERT_EQ(stack.count(), 1) << g.name;
        EXPECT_EQ(stack.text(0), QString::fromLatin1(g.name));
        stack.undo();
        EXPECT_TRUE(documentOf(session) == before) << g.name;
        stack.redo();
        EXPECT_TRUE(documentOf(session) == after) << g.name;
    }
}

TEST(OverlayHistory, ThePressedCellIsDrawnLiveBetweenTheLayers) {
    CollageSession session;
    freePhotos(session);
    // Cell 0 is selected so that the check below shows the pressed cell goes live even when it is
    // not the selected one.
    session.selectCell(0); // a drag-over may have moved the selection elsewhere
    FrameAdjuster a(session);
    a.bind(1);
    ASSERT_TRUE(a.press(a.handles()[Handle::Right].center()));
    EXPECT_EQ(session.inDragSnapshot(), 1);
    EXPECT_EQ(session.liveCell(), 1);
    EXPECT_EQ(a.liveCell(), 1);
    // While the press is held, the layer under the live cell has been drawn; the release then
    // clears the live cell again.
    EXPECT_FALSE(session.screenLayers().below->isNull());
    a.release(a.handles()[Handle::Right].center());
    EXPECT_EQ(session.liveCell(), std::nullopt);
}
