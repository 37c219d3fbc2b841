// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

#include "commands/collage_commands.h"
#include "commands/export_commands.h"
#include "commands/frame_window.h"
#include "commands/view_commands.h"
#include "output/full_screen_preview.h"
#include "ribbon/command_table.h"
#include "shell/status_line.h"
#include "shell/view.h"

class QDockWidget;

namespace tessaly {

class CollagePrinting;
class DocumentFile;
class EditorBridge;
class FileCommands;
class HelpWindow;
class LibraryPane;
class Ribbon;
class StatusLine;
class WindowState;

// The main window: ribbon, the view with the canvas, the status bar and the "Photo List" pane.
// It wires the ribbon's handlers (one object per tab), the file commands, the bridge to the
// page's editor and the window's remembered state, and is the window the handlers reach.
class MainFrame : public QMainWindow, public FrameWindow {
    Q_OBJECT
public:
    explicit MainFrame(QWidget* parent = nullptr, ScreenSizeService screenSize = {});
    ~MainFrame() override;

    Ribbon& ribbonBar() { return *ribbon; }
    TessalyView& view() { return *tessalyView; }
    CollageSession& session() { return tessalyView->session(); }
    CommandTable& commands() { return table; }
    CollageCommands& collageCommands() { return *handlers; }
    QDockWidget* photoPane() const { return pane; }
    LibraryPane& photoLibrary() { return *library; }
    // The collage as a project file: path, modified mark, save question, recent projects.
    DocumentFile& documentFile();
    // The command line's photo files, placed as a drop from a file manager places them (the
    // fresh grid grows first when they outnumber its cells).
    void placePhotos(const QStringList& paths);
    QString statusText() const;
    // Lists photos that a drop, an opening, Fill or the library left out (several of them; one
    // is said in the status line alone). `listUnreadable` replaces the list's window in tests.
    void listUnreadablePhotos(const QStringList& paths);
    std::function<void(const QStringList&)> listUnreadable;

    // Runs a command as the ribbon does, with the value its control reported: the handler if
    // enabled, as one step of the history, then the ribbon's states.
    bool runCommand(int id, const QVariant& value = {});
    // Enables and checks the ribbon's controls from the collage as it is now.
    void refreshRibbon();
    void updateStatusLine(const StatusSummary& s);
    HelpWindow* helpWindow() const { return help; }
    FullScreenPreview* fullScreen() const { return fullScreenWindow; }
    // Stops the photo library's loaders before the window goes.
    std::function<void()> stopLoaders;

    // What the View and Export tabs ask of the window.
    bool hasLook(int id) const override;
    int look() const override;
    void setLook(int id) override;
    bool photoListShown() const override;
    void setPhotoListShown(bool shown) override;
    bool statusBarShown() const override;
    void setStatusBarShown(bool shown) override;
    // The README in the help window, or a message saying why it cannot be shown.
    void showHelp() override;
    void showAbout() override;
    void closeWindow() override { close(); }
    SaveAsImageDialogs saveAsImageDialogs() override;
    WallpaperServices wallpaperServices() override;
    CollagePrinting& printing() override { return *printer; }
    void openFullScreen() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    CommandServices commandServices();
    // The ribbon shows the document's values and the canvas window takes the page's shape.
    void showDocument();
    void fillRuntimeContents();

    Ribbon* ribbon;
    TessalyView* tessalyView;
    QDockWidget* pane;
    LibraryPane* library;
    StatusLine* statusLabel;
    HelpWindow* help = nullptr;
    std::unique_ptr<WindowState> windowState;
    CollagePrinting* printer;
    QPointer<FullScreenPreview> fullScreenWindow;
    CommandTable table;
    std::unique_ptr<CollageCommands> handlers;
    ViewCommands viewTab;
    ExportCommands exportTab;
    std::unique_ptr<FileCommands> files;
    std::unique_ptr<EditorBridge> editorBridge;
};

} // namespace tessaly
