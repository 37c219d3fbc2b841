// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/editor_bridge.h"

#include "commands/command_ids.h"
#include "editing/canvas_widget.h"
#include "library/library_pane.h"
#include "library/thumbnail_list.h"
#include "ribbon/ribbon.h"
#include "shell/view.h"
#include "text/edit_text_dialog.h"

#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QShortcut>
#include <QTabBar>

namespace tessaly {

namespace {

// Whether the keyboard focus lies in `area` (or is the area itself).
bool holdsFocus(const QWidget* area) {
    // Walks from the focus widget up through its parents. With no focus widget the answer is
    // false.
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == area) return true;
    return false;
}

} // namespace

EditorBridge::EditorBridge(Frame parts, std::function<bool(int)> runCommand,
                           std::function<void()> refreshStates)
    : frame(parts)
    , run(std::move(runCommand))
    , refresh(std::move(refreshStates)) {
    CanvasWidget* page = frame.view.canvasWindow();
    CanvasEditor& editor = page->editor();
    CollageSession& session = frame.view.session();
    // Delete requests from the canvas go through run, the same path as the ribbon commands with
    // these ids.
    connect(&editor, &CanvasEditor::deletePhotoRequested, this, [this] { run(ID_BUTTON_PHOTO_DELETE); });
    connect(&editor, &CanvasEditor::deleteTextRequested, this, [this] { run(ID_BTN_DEL_TEXT); });
    // The ribbon states are refreshed whether or not the dialog changed the text. The overlay is
    // shown only when the dialog reports an edit.
    connect(&editor, &CanvasEditor::editTextRequested, this, [this, &editor, &session](int caption) {
        session.showCaptionSettings(caption);
        if (editSelectedTextInDialog(session, &frame.window)) editor.showTextOverlay();
        refresh();
    });
    // The page has the keys from the start, and again once a ribbon value is applied.
    page->setFocus(Qt::OtherFocusReason);
    connect(&frame.ribbon, &Ribbon::keysHandedBack, this, [page] { page->setFocus(Qt::OtherFocusReason); });
    // F6 and Shift+F6 are attached to the main window, so they work from any area.
    auto* nextArea = new QShortcut(QKeySequence(Qt::Key_F6), &frame.window);
    connect(nextArea, &QShortcut::activated, this, [this] { cycleFocus(1); });
    auto* previousArea = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), &frame.window);
    connect(previousArea, &QShortcut::activated, this, [this] { cycleFocus(-1); });
    page->installEventFilter(this);
}

EditorBridge::~EditorBridge() {
    frame.view.canvasWindow()->removeEventFilter(this);
}

void EditorBridge::cycleFocus(int step) {
    CanvasWidget* page = frame.view.canvasWindow();
    // The three areas in the frame's order; a hidden one is passed over.
    QWidget* areas[3] = {frame.ribbon.tabBar(), &frame.library.thumbList(), page};
    QWidget* holders[3] = {&frame.ribbon, &frame.pane, page};
    // With no holder in focus, the page counts as current.
    int at = 2;
    for (int i = 0; i < 3; ++i)
        if (holdsFocus(holders[i])) at = i;
    for (int n = 1; n <= 3; ++n) {
        // Adding 6 keeps the index non-negative. Example: at 0 with step -1 and n 1 gives 5 % 3 =
        // 2, the page. At n 3 the current area itself is chosen when both others are hidden or
        // disabled.
        QWidget* next = areas[(at + step * n + 6) % 3];
        if (next->isVisible() && next->isEnabled()) {
            next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool EditorBridge::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Drop:
        // After the page has handled it.
        QMetaObject::invokeMethod(
            this, [this] { refresh(); }, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tessaly
