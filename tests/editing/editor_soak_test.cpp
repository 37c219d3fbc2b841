// SPDX-License-Identifier: GPL-3.0-or-later
// Random editing sessions through the page's mouse and keys, without a window: presses, drags,
// releases, double-clicks, Escape, nudges, Delete, the Classic menu and swap drops, mixed with
// style changes, undo and redo. After every step the selection and gesture state must make
// sense, and at the end undoing everything must give back the first collage exactly.
#include "editing/canvas_editor.h"
#include "session/history.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <sstream>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Collects every broken rule as text, empty when the session is sound, so one assertion reports
// them all. A missing cell list counts as zero cells, so any selected cell is then reported.
std::string stateProblems(const CollageSession& c, const CanvasEditor& e, bool afterRelease) {
    std::ostringstream why;
    const CellList* cells = documentOf(c).currentCells();
    const int n = cells ? int(cells->size()) : 0;
    // value_or(-1) turns no selection into -1, so the range accepted is -1 to n-1; with three
    // cells a selection of 3 is reported.
    if (c.selectedCell().value_or(-1) < -1 || c.selectedCell().value_or(-1) >= n)
        why << "selectedIndex " << c.selectedCell().value_or(-1) << "; ";
    // Captions are checked against the list of the current style, so a style switch that leaves an
    // old caption selected shows up here.
    const CaptionList* texts = documentOf(c).textsOf(documentOf(c).style);
    if (c.selectedCaptionIndex().value_or(-1) < -1 ||
        c.selectedCaptionIndex().value_or(-1) >= (texts ? int(texts->size()) : 0))
        why << "selectedText " << c.selectedCaptionIndex().value_or(-1) << "; ";
    // Checked only after steps that end or bypass gestures; after a press or a held move, a
    // running gesture and its snapshots are expected.
    if (afterRelease && (e.gestureRunning() || c.inDragSnapshot() || c.inTextSnapshot()))
        why << "a gesture outlived its release; ";
    if (c.liveCell().value_or(-1) >= n) why << "liveCell " << c.liveCell().value_or(-1) << "; ";
    // Each cell's own index must equal its position, so anything that removes or reorders cells
    // has to renumber them.
    for (int i = 0; i < n; ++i)
        if ((*cells)[i].index != i) why << "cell " << i << " index " << (*cells)[i].index << "; ";
    return why.str();
}

} // namespace

TEST(EditorSoak, RandomGesturesKeepTheSessionSoundAndUndoable) {
    QTemporaryDir dir;
    QStringList photos;
    for (int i = 0; i < 5; ++i)
        photos << writeSolidPhoto(dir, QStringLiteral("s%1.png").arg(i), QSize(60 + 20 * i, 90 - 10 * i),
                                  QColor::fromHsv(i * 70, 200, 220));
    // Forty fixed seeds drive both the random steps and the session's own randomness, so a failing
    // seed replays exactly; the kinds of the steps taken are collected for the failure message.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 g(seed);
        auto in = [&g](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); };
        CollageSession c;
        c.setFixedSeed(seed);
        c.create(400, 300);
        CanvasEditor e(c);
        // The editor only asks for a delete; doing it inside record makes it an undo step, so it
        // is undone with the rest at the end.
        QObject::connect(&e, &CanvasEditor::deletePhotoRequested,
                         [&] { c.record(QStringLiteral("Delete"), [&] { c.deleteSelectedPhoto(); }); });
        // A swap drag is answered at once, inside the move that asked for it, with a drag over and
        // a drop at a random point of the page.
        QObject::connect(&e, &CanvasEditor::photoDragRequested, [&](const PhotoDrag& d) {
            const QPoint at(in(0, 399), in(0, 299));
            e.dragOver(at, *makePhotoDragData(d));
            e.drop(at, *makePhotoDragData(d));
        });
        c.fill(photos);
        c.addCaption(QStringLiteral("Hi"));
        // Clearing history after filling makes this filled collage the state that undoing
        // everything must return to.
        c.history().clear();
        const CollageDocument start = documentOf(c);
        std::ostringstream steps;
        for (int step = 0; step < 200; ++step) {
            // Points reach 20 pixels past each edge of the 400 by 300 page, so presses and drags
            // also start and end outside it.
            const QPoint p(in(-20, 420), in(-20, 320));
            const Qt::KeyboardModifiers mods[] = {Qt::NoModifier, Qt::ControlModifier, Qt::ShiftModifier,
                                                  Qt::ControlModifier | Qt::ShiftModifier};
            const int kind = in(0, 13);
            steps << kind << " ";
            bool released = false;
            switch (kind) {
            case 0:
                e.press(p);
                break;
            case 1:
            case 2:
                e.move(p, Qt::LeftButton, mods[in(0, 3)]);
                break;
            case 3:
                e.move(p, Qt::NoButton, Qt::NoModifier);
                break;
            case 4:
                e.release(p);
                released = true;
                break;
            case 5:
                e.doubleClick(p);
                break;
            case 6:
                e.keyPress(Qt::Key_Escape, Qt::NoModifier, false);
                released = true;
                break;
            case 7:
                // Key_Left plus 0 to 3 gives Left, Up, Right or Down; these modifiers leave out
                // Ctrl with Shift.
                e.keyPress(Qt::Key_Left + in(0, 3), mods[in(0, 2)], in(0, 1) == 1);
                e.keyRelease(Qt::Key_Left, false);
                break;
            case 8:
                e.keyPress(Qt::Key_Delete, Qt::NoModifier, false);
                break;
            case 9:
                // Runs one of the three items from kMenuMerge when a menu opens at the point, else
                // closes the attempt.
                if (e.beginContextMenu(p))
                    e.runMenuItem(p, kMenuMerge + in(0, 2));
                else
                    e.endContextMenu();
                break;
            case 10:
                // Layout changes, undo, redo and fill first release the button, so no gesture is
                // open across them.
                e.release(p);
                switch (in(0, 2)) {
                case 0:
                    c.record(QStringLiteral("Grid"), [&] { c.enterGrid(in(1, 4), in(1, 4), in(0, 20)); });
                    break;
                case 1:
                    c.record(QStringLiteral("Classic"), [&] { c.enterClassic(in(1, 9), in(0, 20)); });
                    break;
                default:
                    c.record(QStringLiteral("Free"), [&] { c.enterFree(in(1, 9)); });
                }
                released = true;
                break;
            case 11:
                e.release(p);
                c.history().stack().undo();
                released = true;
                break;
            case 12:
                e.release(p);
                c.history().stack().redo();
                released = true;
                break;
            default:
                e.release(p);
                c.record(QStringLiteral("Fill"), [&] { c.fill(photos.mid(0, in(1, 5))); });
                released = true;
            }
            const std::string why = stateProblems(c, e, released);
            ASSERT_TRUE(why.empty()) << why << " after steps " << steps.str();
        }
        e.release(QPoint(0, 0));
        const CollageDocument end = documentOf(c);
        QUndoStack& stack = c.history().stack();
        // Random undos may leave steps undone at the end; redoing only up to this index keeps them
        // undone, so the second comparison sees the same end.
        const int endIndex = stack.index(); // steps undone at the end stay undone
        while (stack.canUndo())
            stack.undo();
        EXPECT_TRUE(documentOf(c) == start) << "steps " << steps.str();
        while (stack.index() < endIndex)
            stack.redo();
        EXPECT_TRUE(documentOf(c) == end) << "steps " << steps.str();
    }
}
