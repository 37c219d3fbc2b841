// SPDX-License-Identifier: GPL-3.0-or-later
// Gestures interrupted by a drag-and-drop, an undo, another document or a new window size:
// history and document stay in step, and Escape never brings back what was replaced.
#include "editing/canvas_editor.h"
#include "editing/frame_adjuster.h"
#include "editing/split_adjuster.h"
#include "session/history.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

struct FreePage {
    QTemporaryDir dir;
    CollageSession c;
    CanvasEditor e{c};
    FreePage() {
        c.setFixedSeed(3);
        c.create(600, 400);
        c.enterFree(3);
        QStringList photos;
        for (int i = 0; i < 3; ++i)
            photos << writeSolidPhoto(dir, QStringLiteral("p%1.png").arg(i), QSize(80, 60),
                                      QColor::fromHsv(i * 100, 200, 200));
        c.fill(photos);
        // Apart and unturned, so that each centre hits its own photo.
        for (int i = 0; i < 3; ++i) {
            Cell& cell = documentOf(c).freeCells[size_t(i)];
            cell.x = float(20 + 190 * i);
            cell.y = 100;
            cell.rotation = 0;
            cell.updateScale();
        }
        c.history().clear();
    }
    // A cell whose centre hits itself (Free cells overlap).
    int visible(int skip = -1) {
        for (int i = int(documentOf(c).freeCells.size()) - 1; i >= 0; --i)
            if (i != skip && c.hitTestCell(documentOf(c).freeCells[i].center()) == i) return i;
        return -1;
    }
    QPoint centre(int i) { return documentOf(c).freeCells[i].center().toPoint(); }
};

} // namespace

// Plain drag of a Free photo, then Ctrl held mid-drag starts a swap drag-and-drop; the
// drag loop swallows the release.
TEST(InterruptedGestures, CtrlSwapAfterAFreeMoveClosesTheMoveGesture) {
    FreePage p;
    const int a = p.visible(), b = p.visible(a);
    ASSERT_GE(b, 0);
    QObject::connect(&p.e, &CanvasEditor::photoDragRequested, [&](const PhotoDrag& d) {
        const QPoint at = p.centre(b);
        p.e.dragOver(at, *makePhotoDragData(d));
        EXPECT_TRUE(p.e.drop(at, *makePhotoDragData(d)));
    });
    const QPoint s = p.centre(a);
    p.e.press(s);
    p.e.move(s + QPoint(10, 0), Qt::LeftButton, Qt::NoModifier);      // moves live
    p.e.move(s + QPoint(30, 0), Qt::LeftButton, Qt::ControlModifier); // swap drag
    EXPECT_FALSE(p.c.inGesture());
    EXPECT_FALSE(p.e.gestureRunning());
    EXPECT_FALSE(p.c.inDragSnapshot());
    EXPECT_EQ(p.c.history().stack().count(), 2); // "Move Photo", then "Swap Photos"
}

// Ctrl+Z while the button is still held on a moving Free photo.
TEST(InterruptedGestures, UndoMidMoveKeepsHistoryAndDocumentInStep) {
    FreePage p;
    const int a = p.visible();
    p.c.record(QStringLiteral("Border"), [&] { p.c.setBorder(7, 0xFF112233); });
    ASSERT_EQ(p.c.history().stack().count(), 1);
    const auto* border = static_cast<const DocumentCommand*>(p.c.history().stack().command(0));
    const CollageDocument afterBorder = border->after();
    const QPoint s = p.centre(a);
    p.e.press(s);
    p.e.move(s + QPoint(20, 0), Qt::LeftButton, Qt::NoModifier);
    p.c.history().stack().undo(); // Ctrl+Z
    p.e.move(s + QPoint(40, 0), Qt::LeftButton, Qt::NoModifier);
    p.e.release(s + QPoint(40, 0));
    // Redo must give back the collage as "Border" left it, not one with a half-done move in it.
    EXPECT_TRUE(border->after() == afterBorder);
    p.c.history().stack().redo();
    EXPECT_TRUE(documentOf(p.c).freeCells == afterBorder.freeCells);
}

TEST(InterruptedGestures, EscapeAfterUndoMidMoveDoesNotUndoTheUndo) {
    FreePage p;
    const int a = p.visible();
    p.c.record(QStringLiteral("Border"), [&] { p.c.setBorder(7, 0xFF112233); });
    const QPoint s = p.centre(a);
    p.e.press(s);
    p.e.move(s + QPoint(20, 0), Qt::LeftButton, Qt::NoModifier);
    p.c.history().stack().undo();
    ASSERT_EQ(p.c.history().stack().index(), 0);
    p.e.keyPress(Qt::Key_Escape, Qt::NoModifier, false);
    // The stack says "Border" is undone, so the collage must not carry the border.
    EXPECT_NE(documentOf(p.c).borderWidth, 7);
}

// The window changes size while a Free photo is held; Escape must not put back the old size.
TEST(InterruptedGestures, EscapeAfterResizeMidMoveKeepsTheWindowSize) {
    FreePage p;
    const int a = p.visible();
    const QPoint s = p.centre(a);
    p.e.press(s);
    p.e.move(s + QPoint(20, 0), Qt::LeftButton, Qt::NoModifier);
    p.c.resize(800, 500);
    p.e.keyPress(Qt::Key_Escape, Qt::NoModifier, false);
    EXPECT_EQ(documentOf(p.c).clientWidth, 800);
    EXPECT_EQ(documentOf(p.c).clientHeight, 500);
}

// The window shrinks while a Classic divider is held; the ratio taken at the release must still
// lie inside the node.
TEST(InterruptedGestures, DividerReleasedAfterAResizeKeepsARatioInsideTheNode) {
    CollageSession c;
    c.setFixedSeed(5);
    c.create(800, 600);
    c.enterClassic(4, 5);
    CanvasEditor e(c);
    c.history().clear();
    int node = -1;
    for (int i = 0; i < int(documentOf(c).classicNodes.size()) && documentOf(c).classicNodes[i].isSplit; ++i)
        if (dividerBar(documentOf(c), i).width() > 0) node = i;
    ASSERT_GE(node, 0);
    const IntRect bar = dividerBar(documentOf(c), node);
    const QPoint on((bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2);
    e.move(on, Qt::NoButton, Qt::NoModifier); // hover shows the divider
    e.press(on);
    ASSERT_TRUE(e.gestureRunning());
    const QPoint to = on + QPoint(3, 3);
    e.move(to, Qt::LeftButton, Qt::NoModifier);
    c.resize(300, 200);
    e.release(to);
    const double ratio = documentOf(c).classicNodes[node].ratio;
    EXPECT_GT(ratio, 0.0);
    EXPECT_LT(ratio, 1.0);
    c.resize(800, 600); // the window grows back: every pane is laid out from the ratios
    for (const Cell& cell : documentOf(c).classicCells) {
        EXPECT_GT(cell.width, 0);
        EXPECT_GT(cell.height, 0);
    }
}

// A project opened (or New) while a Free photo is held: Escape must not bring the closed
// collage back into the session of the opened one.
TEST(InterruptedGestures, EscapeAfterTheDocumentIsReplacedMidMoveKeepsTheNewDocument) {
    FreePage p;
    const int a = p.visible();
    const QPoint s = p.centre(a);
    p.e.press(s);
    p.e.move(s + QPoint(20, 0), Qt::LeftButton, Qt::NoModifier);
    CollageDocument opened = documentOf(p.c);
    opened.freeCells.clear();
    opened.borderWidth = 9;
    p.c.restoreDocument(opened); // DocumentFile::replaceDocument
    p.c.history().clear();
    p.e.keyPress(Qt::Key_Escape, Qt::NoModifier, false);
    EXPECT_EQ(documentOf(p.c).borderWidth, 9);
    EXPECT_TRUE(documentOf(p.c).freeCells.empty());
}

// "Move to Front" on the selected Free photo: its frame must follow it, not stay on the index.
TEST(InterruptedGestures, FrameAdjusterFollowsThePhotoAfterArrange) {
    FreePage p;
    int low = -1;
    for (int i = 0; i + 1 < int(documentOf(p.c).freeCells.size()) && low < 0; ++i)
        if (p.c.hitTestCell(documentOf(p.c).freeCells[i].center()) == i) low = i;
    ASSERT_GE(low, 0);
    const QString path = documentOf(p.c).freeCells[low].path;
    p.e.press(p.centre(low));
    p.e.release(p.centre(low));
    FrameAdjuster* frame = &p.e.overlays().frameAdjuster;
    ASSERT_EQ(frame->boundCell(), low);
    p.c.record(QStringLiteral("Move to Front"), [&] { p.c.arrangeSelected(Arrange::ToTop); });
    const int bound = frame->boundCell().value_or(-1);
    if (bound >= 0) {
        EXPECT_EQ(documentOf(p.c).freeCells[bound].path, path) << "frame now adjusts another photo";
    }
}
