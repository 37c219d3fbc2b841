// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QMainWindow;

namespace tessaly {

class CollageSession;
class CommandTable;
class DocumentFile;
class Ribbon;

// The file commands of the window: New, Open, Save, Save As, the recent projects, Undo and Redo
// with their steps' names, Find Missing Photos, and photos opened from the command line. The
// window's title follows the project file.
class FileCommands : public QObject {
    Q_OBJECT
public:
    // Owned by the window, which deletes it first. `refresh` recomputes the ribbon's states after the history
    // moved.
    FileCommands(QMainWindow& window, CollageSession& session, Ribbon& ribbon, std::function<void()> refresh);
    ~FileCommands() override;

    void bind(CommandTable& table);
    DocumentFile& documentFile() { return *file; }
    // Places photos as a drop from a file manager places them (the fresh grid grows first when
    // they outnumber its cells), as one step of the history.
    void openPhotos(const QStringList& paths);

private:
    // The Undo and Redo buttons name the step they take back or do again.
    void nameSteps();
    void showTitle();

    QMainWindow& window;
    CollageSession& session;
    Ribbon& ribbon;
    std::function<void()> refresh;
    DocumentFile* file;
};

} // namespace tessaly
