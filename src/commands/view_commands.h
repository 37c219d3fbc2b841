// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVariant>

namespace tessaly {

class CommandTable;
class FrameWindow;

// The handlers of the View tab and the application menu: looks, the photo list, the status bar,
// help, about and exit. They reach the window only through FrameWindow.
class ViewCommands {
public:
    explicit ViewCommands(FrameWindow& window);

    void bind(CommandTable& table);
    // A check box reports its new state; a menu entry reports nothing and turns the pane over.
    void showPhotoList(const QVariant& shown);
    void showStatusBar(const QVariant& shown);

private:
    FrameWindow& window;
};

} // namespace tessaly
