// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "wallpaper/wallpaper_setter.h"

class QDialogButtonBox;
class QLineEdit;
class QPushButton;

namespace tessaly {

class CollageSession;
class CommandRunner;

// "Set Wallpaper": asks before the desktop changes and lets the user pick the folder.
class WallpaperDialog : public QDialog {
    Q_OBJECT
public:
    explicit WallpaperDialog(const QString& folder, QWidget* parent = nullptr);

    QString savePath; // shown in the edit when the dialog opens, read back from it on OK
    // The folder picker behind "Browse…"; answers an empty string when cancelled.
    std::function<QString(QWidget* owner, const QString& start)> chooseFolder;

    QLineEdit* pathEdit;
    QPushButton* browseButton;
    QDialogButtonBox* buttons;

    void accept() override;

private:
    void browse();
};

// What the "Wallpaper" command asks of the world; the editor shows dialogs, tests answer.
struct WallpaperServices {
    QString startFolder;                                                 // the pictures folder
    std::function<std::optional<QString>(const QString&)> confirmFolder; // nullopt: cancelled
    std::function<void(const QString&)> failed;                          // why it is not set
    std::function<void(const WallpaperOutcome&)> succeeded;              // where it went
    QSize screenSize; // the largest screen in device pixels; invalid: write the whole page
    std::function<void(const std::function<void()>&)> busy;
    QString currentDesktop; // an XDG_CURRENT_DESKTOP value
    std::shared_ptr<CommandRunner> runner;
};

// Asks for the folder, writes the collage as a BMP file at the size of the largest screen
// (never larger than the page) and makes it the desktop background; says where it went, or why
// it failed.
WallpaperOutcome runWallpaperCommand(CollageSession& session, const WallpaperServices& services);

// The editor's services: the dialog owned by `parent`, message boxes, the real desktop.
WallpaperServices wallpaperServices(QWidget* parent);

} // namespace tessaly
