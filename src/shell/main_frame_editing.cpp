// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_ids.h"
#include "editing/canvas_widget.h"
#include "library/library_pane.h"
#include "library/thumbnail_list.h"
#include "ribbon/ribbon.h"
#include "shell/main_frame.h"
#include "shell/view.h"
#include "text/edit_text_dialog.h"

#include <QApplication>
#include <QDockWidget>
#include <QShortcut>
#include <QTabBar>

namespace tessaly {

namespace {

// Whether the keyboard focus lies in `area` (or is the area itself).
bool holdsFocus(const QWidget* area) {
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == area) return true;
    return false;
}

} // namespace

void MainFrame::cycleFocus(int step) {
    CanvasWidget* page = tessalyView->canvasWindow();
    // The three areas in the frame's order; a hidden one is passed over.
    QWidget* areas[3] = {ribbon->tabBar(), &library->thumbList(), page};
    QWidget* holders[3] = {ribbon, pane, page};
    int at = 2;
    for (int i = 0; i < 3; ++i)
        if (holdsFocus(holders[i])) at = i;
    for (int n = 1; n <= 3; ++n) {
        QWidget* next = areas[(at + step * n + 6) % 3];
        if (next->isVisible() && next->isEnabled()) {
            next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void MainFrame::connectEditor() {
    CanvasEditor& editor = tessalyView->canvasWindow()->editor();
    connect(&editor, &CanvasEditor::deletePhotoRequested, this,
            [this] { runCommand(ID_BUTTON_PHOTO_DELETE); });
    connect(&editor, &CanvasEditor::deleteTextRequested, this, [this] { runCommand(ID_BTN_DEL_TEXT); });
    connect(&editor, &CanvasEditor::editTextRequested, this, [this, &editor](int caption) {
        session().selectText(caption);
        if (editSelectedTextInDialog(session(), this)) editor.showTextOverlay();
        refreshRibbon();
    });
    // The page has the keys from the start, and again once a ribbon value is applied.
    tessalyView->canvasWindow()->setFocus(Qt::OtherFocusReason);
    connect(ribbon, &Ribbon::keysHandedBack, this,
            [this] { tessalyView->canvasWindow()->setFocus(Qt::OtherFocusReason); });
    auto* nextArea = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(nextArea, &QShortcut::activated, this, [this] { cycleFocus(1); });
    auto* previousArea = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), this);
    connect(previousArea, &QShortcut::activated, this, [this] { cycleFocus(-1); });
}

} // namespace tessaly
