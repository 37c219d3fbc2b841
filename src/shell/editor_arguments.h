// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

// What the editor's command line asks for. Options are read before any window exists, so
// --help and --version answer without a display.
struct EditorArguments {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString project;    // the first project (.tsp) named
    QStringList photos; // every other file named, in order
    QString error;      // for Action::Error: what was wrong, one line
};

// Reads the arguments after the program name. "--" ends the options: what follows is a file
// even when it starts with "-".
EditorArguments parseEditorArguments(const QStringList& args);

// The --help text, also the source of the manual's OPTIONS section.
QString editorUsage();
QString editorVersion();

// For help, version and errors: prints the answer and gives the exit status; nothing for a run.
std::optional<int> answerWithoutWindow(const EditorArguments& parsed);

} // namespace tessaly
