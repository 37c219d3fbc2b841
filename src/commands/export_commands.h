// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tessaly {

class CollageSession;
class CommandTable;
class FrameWindow;

// The handlers of the Export tab: Save as Image, the wallpaper, printing and the full-screen
// preview. Each is enabled while there is a collage to show; the dialogs come from the window.
class ExportCommands {
public:
    ExportCommands(CollageSession& session, FrameWindow& window);

    void bind(CommandTable& table);

private:
    bool hasCollage() const;

    CollageSession& session;
    FrameWindow& window;
};

} // namespace tessaly
