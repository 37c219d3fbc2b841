// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/view_commands.h"

#include "commands/command_ids.h"
#include "commands/frame_window.h"
#include "ribbon/command_table.h"

namespace tessaly {

namespace {

// Connects the View tab and application menu commands to the frame window. The wanted helper picks
// a pane's new state: a valid QVariant from a check box gives it directly, and an invalid one from
// a menu entry flips the current state, so a shown status bar becomes hidden. The bind method
// registers each look id from 205 to 219 that the window has, checked while it is the current
// look, and the pane commands with checked tests that read the window.
bool wanted(const QVariant& value, bool current) {
    return value.isValid() ? value.toBool() : !current;
}

} // namespace

ViewCommands::ViewCommands(FrameWindow& frameWindow)
    : window(frameWindow) {}

void ViewCommands::showPhotoList(const QVariant& shown) {
    window.setPhotoListShown(wanted(shown, window.photoListShown()));
}

void ViewCommands::showStatusBar(const QVariant& shown) {
    window.setStatusBarShown(wanted(shown, window.statusBarShown()));
}

void ViewCommands::bind(CommandTable& table) {
    for (int id = 205; id <= 219; ++id)
        if (window.hasLook(id))
            table.add(id,
                      {[this, id] { window.setLook(id); }, {}, [this, id] { return window.look() == id; }});
    table.add(
        ID_CHECK_PHOTO_LIST,
        {[this](const QVariant& v) { showPhotoList(v); }, {}, [this] { return window.photoListShown(); }});
    table.add(
        ID_VIEW_STATUS_BAR,
        {[this](const QVariant& v) { showStatusBar(v); }, {}, [this] { return window.statusBarShown(); }});
    table.add(ID_HELP_ONLINE, {[this] { window.showHelp(); }});
    table.add(ID_APP_ABOUT, {[this] { window.showAbout(); }});
    table.add(ID_APP_EXIT, {[this] { window.closeWindow(); }});
}

} // namespace tessaly
