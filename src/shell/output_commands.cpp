// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/output_commands.h"

#include "commands/command_ids.h"
#include "ribbon/ribbon.h"
#include "shell/view.h"

#include <QAction>
#include <QShortcut>

namespace tessaly {

// The QObject parent is the frame, so these commands live as long as the main window. The printing
// helper gets a function rather than a snapshot, so each print or preview reads the session's
// current document and page size.
OutputCommands::OutputCommands(QWidget& frame, Ribbon& ribbon, TessalyView& view, PrintDialogs dialogs,
                               std::function<bool(int)> run)
    : QObject(&frame)
    , frame(frame)
    , ribbon(ribbon)
    , view(view)
    , run(std::move(run))
    , printer(new CollagePrinting(
          &frame,
          [&view] {
              return PrintSubject{view.session().document(), view.session().getPageSize()};
          },
          std::move(dialogs))) {}

void OutputCommands::openFullScreen() {
    // One preview at a time: a second opening shows the one already there.
    if (fullScreenWindow) {
        fullScreenWindow->raise();
        fullScreenWindow->activateWindow();
        return;
    }
    // The window is kept in a QPointer, which becomes null once that window is destroyed, so the
    // check above lets a new preview open after the old one is gone.
    fullScreenWindow =
        FullScreenPreview::open(&frame, view.session().document(), view.session().getPageSize());
}

void OutputCommands::bind(CommandTable& table) {
    table.add(ID_FILE_PRINT, {[this] { printer->print(); }, {}, {}});
    table.add(ID_FILE_PRINT_DIRECT, {[this] { printer->quickPrint(); }, {}, {}});
    table.add(ID_FILE_PRINT_PREVIEW,
              {[this] { printer->togglePreview(); }, {}, [this] { return printer->previewShown(); }});
    table.add(ID_FILE_PRINT_SETUP, {[this] { printer->pageSetup(); }, {}, {}});
    table.add(ID_BUTTON_PREVIEW, {[this] { openFullScreen(); },
                                  [this] { return view.session().document().style != CollageStyle::None; },
                                  {}});

    // Print preview is the one command here with a checked state. Its action is made checkable,
    // and the ribbon is refreshed on every previewToggled, so the check mark follows
    // previewShown().
    if (QAction* a = ribbon.commandAction(ID_FILE_PRINT_PREVIEW)) a->setCheckable(true);
    connect(printer, &CollagePrinting::previewToggled, this, [this, &table] { ribbon.refreshStates(table); });
    auto* f11 = new QShortcut(QKeySequence(Qt::Key_F11), &frame);
    // F11 and the view's double-click request go through `run`, the way the ribbon runs a command,
    // instead of calling openFullScreen directly.
    connect(f11, &QShortcut::activated, this, [this] { run(ID_BUTTON_PREVIEW); });
    connect(&view, &TessalyView::previewRequested, this, [this] { run(ID_BUTTON_PREVIEW); });
}

} // namespace tessaly
