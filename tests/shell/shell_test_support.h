// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/command_ids.h"
#include "ribbon/ribbon.h"
#include "session/collage_session.h"
#include "shell/document_file.h"
#include "shell/main_frame.h"

#include <QApplication>
#include <QSettings>

#include <memory>

namespace tessaly::test {

// A main window on a fixed 1920 x 1080 screen, with its view at a known size.
struct Shell {
    std::unique_ptr<MainFrame> frame;
    QStringList warnings;

    explicit Shell(QSize viewSize = {1000, 600}) {
        frame = std::make_unique<MainFrame>(nullptr, [] { return QSize(1920, 1080); });
        // No modal question can be answered here: closing a changed collage discards it.
        // Messages are collected rather than shown.
        frame->documentFile().dialogs.askToSave = [](const QString&) { return SaveChoice::Discard; };
        frame->documentFile().dialogs.warn = [this](const QString& m) { warnings.push_back(m); };
        frame->show();
        frame->view().resize(viewSize);
        QApplication::processEvents();
    }
    Ribbon& ribbon() { return frame->ribbonBar(); }
    CollageSession& session() { return frame->session(); }
    // Types into an edit and presses Enter: the ribbon reports the command with the edit's value.
    bool enter(int id, const QString& text) {
        ribbon().setText(id, text);
        return frame->runCommand(id, ribbon().value(id));
    }
    // Uses a control as it stands (a click on a button or a check box, a list's current entry).
    bool run(int id) { return frame->runCommand(id, ribbon().value(id)); }
    bool enabled(int id) { return frame->commands().isEnabled(id); }
};

} // namespace tessaly::test
