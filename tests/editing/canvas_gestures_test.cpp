// SPDX-License-Identifier: GPL-3.0-or-later
// The gestures of the page through the real widget (offscreen): what a press, a drag, a release,
// a double-click, a key or a drop does in each style, and that each leaves one history entry.
#include "editing/canvas_widget.h"
#include "session/history.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

class Page {
public:
    explicit Page(CollageStyle style, int count = 6) {
        w.resize(600, 400);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.runPhotoDrag = [this](const PhotoDrag& d) { drags.push_back(d); };
        w.runClassicMenu = [this](QPoint) { return menuChoice; };
        CollageSession& c = session();
        c.setFixedSeed(7);
        if (style == CollageStyle::Classic) c.enterClassic(count, 5);
        if (style == CollageStyle::Free) c.enterFree(count);
        if (style == CollageStyle::None) documentOf(c).style = CollageStyle::None;
        QStringList photos;
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
        for (int i = 0; i < 6; ++i)
            photos << writeSolidPhoto(dir, QStringLiteral("p%1.png").arg(i), QSize(80, 60), colours[i]);
        if (style != CollageStyle::None) c.fill(photos);
        c.history().clear();
    }
    CollageSession& session() { return w.session(); }
    CellList& cells() { return *documentOf(session()).currentCells(); }
    QPoint centre(int i) { return cells()[i].center().toPoint(); }
    int entries() { return session().history().stack().count(); }

    void mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QMouseEvent e(type, QPointF(p), w.mapToGlobal(QPointF(p)), button, buttons, mods);
        QApplication::sendEvent(&w, &e);
    }
    void press(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, mods);
    }
    void drag(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton, mods);
    }
    void hover(QPoint p) { mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
    void release(QPoint p) { mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier, bool autoRepeat = false) {
        QKeyEvent down(QEvent::KeyPress, k, mods, QString(), autoRepeat);
        QApplication::sendEvent(&w, &down);
        QKeyEvent up(QEvent::KeyRelease, k, mods, QString(), autoRepeat);
        QApplication::sendEvent(&w, &up);
    }

    QTemporaryDir dir;
    CanvasWidget w;
    std::vector<PhotoDrag> drags;
    int menuChoice = 0;
};

} // namespace

// A drag of more than five pixels starts a swap drag in Grid and Classic, and in Free only
// with exactly one of Ctrl and Shift; a plain Free drag moves the photo instead.
TEST(CanvasGestures, DragThresholdAndFlagsByStyle) {
    struct Case {
        CollageStyle style;
        int dx, dy;
        Qt::KeyboardModifiers mods;
        bool drags, moves;
    } const cases[] = {
        {CollageStyle::Grid, 5, 5, Qt::NoModifier, false, false},
        {CollageStyle::Grid, 6, 0, Qt::NoModifier, true, false},
        {CollageStyle::Grid, 0, -6, Qt::NoModifier, true, false},
        {CollageStyle::Grid, 9, 0, Qt::ControlModifier, false, false},
        {CollageStyle::Classic, 0, 6, Qt::NoModifier, true, false},
        {CollageStyle::Free, 9, 4, Qt::NoModifier, false, true},
        {CollageStyle::Free, 6, 0, Qt::ControlModifier, true, false},
        {CollageStyle::Free, 0, 6, Qt::ShiftModifier, true, false},
        {CollageStyle::Free, 5, 0, Qt::ShiftModifier, false, false},
        {CollageStyle::Free, 9, 9, Qt::ControlModifier | Qt::ShiftModifier, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.style) << " " << c.dx << "," << c.dy << " " << int(c.mods));
        Page page(c.style);
        const int top = int(page.cells().size()) - 1; // the topmost Free photo, a cell elsewhere
        const QPoint at = page.centre(top);
        const QRectF before = page.cells()[top].rect();
        page.press(at, c.mods);
        EXPECT_EQ(page.session().selectedCell().value_or(-1), top);
        page.drag(at + QPoint(c.dx, c.dy), c.mods);
        page.release(at + QPoint(c.dx, c.dy));
        ASSERT_EQ(page.drags.size(), c.drags ? 1u : 0u);
        if (c.drags) {
            EXPECT_EQ(page.drags[0].sourceCell, top);
            EXPECT_EQ(page.drags[0].paths, QStringList{page.cells()[top].path});
        }
        const QRectF moved = before.translated(c.dx, c.dy);
        EXPECT_EQ(page.cells()[top].rect(), c.moves ? moved : before);
        EXPECT_EQ(page.entries(), c.moves ? 1 : 0);
        EXPECT_FALSE(page.session().inGesture());
        EXPECT_FALSE(page.session().inDragSnapshot());
    }
}

// A Free photo follows the pointer through the layer snapshots; the release leaves one entry,
// undo puts it back, and Escape during the move puts it back with no entry.
TEST(CanvasGestures, FreeMoveUndoAndEscape) {
    Page page(CollageStyle::Free);
    const int i = 2;
    const QPoint at = page.centre(i);
    const QRectF before = page.cells()[i].rect();
    page.press(at);
    page.drag(at + QPoint(10, 0));
    EXPECT_TRUE(page.session().inDragSnapshot());
    EXPECT_EQ(page.session().liveCell(), i);
    page.drag(at + QPoint(30, 20));
    page.release(at + QPoint(30, 20));
    EXPECT_EQ(page.cells()[i].rect(), before.translated(30, 20));
    ASSERT_EQ(page.entries(), 1);
    EXPECT_EQ(page.session().history().stack().text(0), QStringLiteral("Move Photo"));
    page.session().history().stack().undo();
    EXPECT_EQ(page.cells()[i].rect(), before);

    page.press(at);
    page.drag(at + QPoint(40, 40));
    page.key(Qt::Key_Escape);
    EXPECT_EQ(page.cells()[i].rect(), before);
    EXPECT_FALSE(page.session().inDragSnapshot());
    page.drag(at + QPoint(50, 50)); // the gesture is over: later moves do nothing
    page.release(at + QPoint(50, 50));
    EXPECT_EQ(page.cells()[i].rect(), before);
    EXPECT_EQ(page.entries(), 1); // only the undone move, nothing new
    EXPECT_EQ(page.session().history().stack().index(), 0);
}

// The arrow keys nudge the selected Free photo; a run of presses is one entry.
TEST(CanvasGestures, ArrowKeysNudgeOneEntryPerRun) {
    Page page(CollageStyle::Free);
    const QPoint at = page.centre(1);
    page.press(at);
    page.release(at);
    const QRectF before = page.cells()[1].rect();
    QKeyEvent first(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&page.w, &first);
    for (int r = 0; r < 2; ++r) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&page.w, &repeat);
    }
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&page.w, &up);
    EXPECT_EQ(page.cells()[1].rect(), before.translated(3, 0));
    EXPECT_EQ(page.entries(), 1);
    page.key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(page.cells()[1].rect(), before.translated(3, -10));
    EXPECT_EQ(page.entries(), 2);
    page.key(Qt::Key_Escape); // clears the selection: the keys then do nothing
    page.key(Qt::Key_Left);
    EXPECT_EQ(page.session().selectedCell().value_or(-1), -1);
    EXPECT_EQ(page.cells()[1].rect(), before.translated(3, -10));
}

// Dropping a cell's own drag on another cell swaps the photos (Grid and Classic pictures lose
// their own rotation, Free ones keep it); on its own cell nothing changes; data that does not
// name a cell of this collage holding that photo changes nothing.
TEST(CanvasGestures, SwapDropsAndHostileSources) {
    for (CollageStyle style : {CollageStyle::Grid, CollageStyle::Classic, CollageStyle::Free}) {
        SCOPED_TRACE(int(style));
        Page page(style);
        page.cells()[1].pictureRotation = 90;
        page.cells()[4].pictureRotation = 30;
        const QString a = page.cells()[1].path, b = page.cells()[4].path;
        const QPoint target = page.centre(4);
        const auto dropped = [&](int source, QStringList paths, QPoint at) {
            return page.w.editor().drop(at, *makePhotoDragData({source, paths}));
        };
        EXPECT_TRUE(dropped(1, {a}, page.centre(1)));
        EXPECT_EQ(page.entries(), 0);
        for (int bad : {99, -1, 4}) // out of range; the library with no photos; a cell with another photo
            dropped(bad, bad == -1 ? QStringList{} : QStringList{a}, target);
        dropped(1, {QStringLiteral("/elsewhere/p1.png")}, target);
        EXPECT_EQ(page.cells()[4].path, b);
        EXPECT_EQ(page.entries(), 0);

        ASSERT_TRUE(dropped(1, {a}, target));
        EXPECT_EQ(page.cells()[4].path, a);
        EXPECT_EQ(page.cells()[1].path, b);
        const double kept = style == CollageStyle::Free ? 1 : 0;
        EXPECT_EQ(page.cells()[1].pictureRotation, 90 * kept);
        EXPECT_EQ(page.cells()[4].pictureRotation, 30 * kept);
        ASSERT_EQ(page.entries(), 1);
        page.session().history().stack().undo();
        EXPECT_EQ(page.cells()[1].path, a);
        EXPECT_EQ(page.cells()[4].path, b);
    }
}

// The right-button menu splits and merges Classic panes, greys what cannot be done, and does
// nothing in the other styles or over a caption.
TEST(CanvasGestures, ClassicMenuSplitsAndMerges) {
    Page page(CollageStyle::Classic, 4);
    const QPoint at = page.centre(0);
    const auto rightClick = [&](QPoint p) {
        QContextMenuEvent e(QContextMenuEvent::Mouse, p, page.w.mapToGlobal(p));
        QApplication::sendEvent(&page.w, &e);
    };
    page.menuChoice = kMenuSplitLeftRight;
    rightClick(at);
    EXPECT_EQ(page.cells().size(), 5u);
    EXPECT_EQ(documentOf(page.session()).photoCount, 5);
    EXPECT_EQ(page.session().selectedCell().value_or(-1), -1);
    ASSERT_EQ(page.entries(), 1);
    EXPECT_EQ(page.session().history().stack().text(0), QStringLiteral("Split L/R"));
    page.menuChoice = kMenuMerge;
    rightClick(page.centre(4));
    EXPECT_EQ(page.cells().size(), 4u);
    page.menuChoice = 0; // dismissed
    rightClick(at);
    EXPECT_EQ(page.cells().size(), 4u);
    EXPECT_EQ(page.entries(), 2);
    page.session().history().stack().undo();
    page.session().history().stack().undo();
    EXPECT_EQ(page.cells().size(), 4u);
    EXPECT_EQ(documentOf(page.session()).photoCount, 4);

    // A narrow pane cannot be split across.
    page.session().selectCell(0);
    page.cells()[0].width = 12;
    EXPECT_FALSE(page.w.editor().menuItemEnabled(kMenuSplitLeftRight));
    EXPECT_TRUE(page.w.editor().menuItemEnabled(kMenuSplitTopBottom));
    EXPECT_TRUE(page.w.editor().menuItemEnabled(kMenuMerge));

    Page grid(CollageStyle::Grid);
    grid.menuChoice = kMenuSplitLeftRight;
    QContextMenuEvent e(QContextMenuEvent::Mouse, grid.centre(0), grid.w.mapToGlobal(grid.centre(0)));
    QApplication::sendEvent(&grid.w, &e);
    EXPECT_EQ(grid.cells().size(), 20u);
}

// A caption takes the press before the cells; dragging it moves it as one entry.
TEST(CanvasGestures, CaptionPressAndDrag) {
    for (CollageStyle style : {CollageStyle::Grid, CollageStyle::Free}) {
        Page page(style);
        Caption* t = SessionTestAccess::addCaption(page.session(), QStringLiteral("Hello"));
        ASSERT_TRUE(t);
        const QPointF start(t->x, t->y);
        const QPoint at(int(t->x + t->width / 2), int(t->y + t->height / 2));
        page.session().history().clear();
        page.press(at);
        EXPECT_EQ(page.session().selectedCaptionIndex().value_or(-1), 0);
        EXPECT_EQ(page.session().selectedCell().value_or(-1), -1);
        page.drag(at + QPoint(7, 9));
        EXPECT_EQ(bool(page.session().inTextSnapshot()), style == CollageStyle::Free);
        page.release(at + QPoint(7, 9));
        const Caption& moved = documentOf(page.session()).textsOf(style)->front();
        EXPECT_EQ(QPointF(moved.x, moved.y), start + QPointF(7, 9));
        ASSERT_EQ(page.entries(), 1);
        EXPECT_EQ(page.session().history().stack().text(0), QStringLiteral("Move Text"));
    }
}

// Style None has no cells: presses and moves only clear the selection.
TEST(CanvasGestures, StyleNoneDoesNothing) {
    Page page(CollageStyle::None);
    page.press(QPoint(100, 100));
    page.drag(QPoint(150, 150));
    page.release(QPoint(150, 150));
    page.mouse(QEvent::MouseButtonDblClick, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(page.session().selectedCell().value_or(-1), -1);
    EXPECT_TRUE(page.drags.empty());
    EXPECT_EQ(page.entries(), 0);
}

// The page takes the library's drags on a cell and files from other programs anywhere on it;
// the highlight follows the cell under the pointer and goes with the drop.
TEST(CanvasGestures, LibraryAndFileManagerDrops) {
    Page page(CollageStyle::Grid);
    CanvasEditor& e = page.w.editor();
    const QString extra = writeSolidPhoto(page.dir, "extra.png", QSize(50, 50), Qt::black);
    const QString more = writeSolidPhoto(page.dir, "more.png", QSize(50, 50), Qt::white);
    const auto library = makePhotoDragData({std::nullopt, {extra}});
    EXPECT_EQ(e.dragOver(page.centre(2), *library), Qt::CopyAction);
    EXPECT_EQ(page.session().selectedCell().value_or(-1), 2);
    EXPECT_TRUE(page.w.editor().overlays().frameAdjuster.isBound());
    EXPECT_TRUE(page.w.editor().overlays().frameAdjuster.isDropHighlight());
    EXPECT_EQ(e.dragOver(QPoint(1, 1), *library), Qt::IgnoreAction); // the margin: no cell
    EXPECT_FALSE(e.drop(QPoint(1, 1), *library));
    EXPECT_TRUE(e.drop(page.centre(2), *library));
    EXPECT_EQ(page.cells()[2].path, extra);
    EXPECT_EQ(page.entries(), 1);

    QMimeData files;
    EXPECT_FALSE(e.drop(QPoint(1, 1), files)); // "Fill" left no empty cell
    page.cells()[9].clearPhoto();
    page.cells()[7].clearPhoto();
    files.setUrls({QUrl::fromLocalFile(more), QUrl(QStringLiteral("https://example.com/x.jpg"))});
    EXPECT_EQ(e.dragOver(QPoint(1, 1), files), Qt::CopyAction);
    EXPECT_TRUE(e.drop(QPoint(1, 1), files));
    EXPECT_EQ(page.cells()[7].path, more); // the first empty cell
    EXPECT_EQ(page.entries(), 2);
    EXPECT_EQ(page.session().selectedCell().value_or(-1), -1);
}
