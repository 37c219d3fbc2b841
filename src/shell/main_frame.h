// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>

#include "commands/collage_commands.h"
#include "output/save_as_image.h"
#include "ribbon/command_table.h"
#include "shell/status_line.h"
#include "shell/view.h"

class QDockWidget;

namespace tessaly {

class LibraryPane;
class DocumentFile;
class HelpWindow;
class OutputCommands;
class Ribbon;
class StatusLine;

// The main window: ribbon, the view with the canvas, the status bar and the "Photo List" pane.
class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit MainFrame(QWidget* parent = nullptr, ScreenSizeService screenSize = {});
    ~MainFrame() override;

    Ribbon& ribbonBar() { return *ribbon; }
    TessalyView& view() { return *tessalyView; }
    CollageSession& session() { return tessalyView->session(); }
    CommandTable& commands() { return table; }
    CollageCommands& collageCommands() { return *handlers; }
    OutputCommands& outputCommands() { return *output; }
    QDockWidget* photoPane() const { return pane; }
    LibraryPane& photoLibrary() { return *library; }
    // The collage as a project file: path, modified mark, save question, recent projects.
    DocumentFile& documentFile() { return *file; }
    // The command line's photo files, placed as a drop from a file manager places them (the
    // fresh grid grows first when they outnumber its cells).
    void placePhotos(const QStringList& paths);
    QString statusText() const;
    // Lists photos that a drop, an opening, Fill or the library left out (several of them; one
    // is said in the status line alone). `listUnreadable` replaces the list's window in tests.
    void listUnreadablePhotos(const QStringList& paths);
    std::function<void(const QStringList&)> listUnreadable;
    int currentLook() const { return look; }
    bool photoListHidden = false;

    // Runs a command as the ribbon does, with the value its control reported: the handler if
    // enabled, as one step of the history, then the ribbon's states.
    bool runCommand(int id, const QVariant& value = {});
    // Enables and checks the ribbon's controls from the collage as it is now.
    void refreshRibbon();
    void updateStatusLine(const StatusSummary& s);
    void setAppLook(int id);
    // The README in the help window, or a message saying why it cannot be shown.
    void showHelp();
    HelpWindow* helpWindow() const { return help; }
    // Stops the photo library's loaders before the window goes.
    std::function<void()> stopLoaders;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void bindFrameCommands();
    // New, Open, Save, Save As, Undo, Redo and the missing photos; the title and the history's
    // tooltips follow the document.
    void bindFileCommands();
    // What the page's mouse and keys ask of the window: ribbon commands, the text dialog.
    void connectEditor();
    // F6 / Shift+F6: the keyboard focus to the next or previous of ribbon, library and page.
    void cycleFocus(int step);
    void showTitle();
    // The ribbon shows the document's values and the canvas window takes the page's shape.
    void showDocument();
    void fillRuntimeContents();
    // Window size, position and the pane's place, as the user left them.
    void restoreWindowState();
    void saveWindowState();

    Ribbon* ribbon;
    TessalyView* tessalyView;
    QDockWidget* pane;
    LibraryPane* library;
    StatusLine* statusLabel;
    HelpWindow* help = nullptr;
    CommandTable table;
    std::unique_ptr<CollageCommands> handlers;
    OutputCommands* output = nullptr;
    DocumentFile* file = nullptr;
    int look = 215;
};

} // namespace tessaly
