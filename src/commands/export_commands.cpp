// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/export_commands.h"

#include "commands/command_ids.h"
#include "commands/frame_window.h"
#include "output/collage_printing.h"
#include "ribbon/command_table.h"
#include "session/collage_session.h"

namespace tessaly {

ExportCommands::ExportCommands(CollageSession& collage, FrameWindow& frameWindow)
    : session(collage)
    , window(frameWindow) {}

// Export entries bound with this test are enabled only while the document has a style other than
// None.
bool ExportCommands::hasCollage() const {
    return session.document().style != CollageStyle::None;
}

void ExportCommands::bind(CommandTable& table) {
    // One enable test is shared by Save as Image, Wallpaper and the full-screen preview; the print
    // entries carry none.
    auto collage = [this] { return hasCollage(); };
    table.add(ID_SAVE_AS_IMAGE, {[this] { saveAsImage(session, window.saveAsImageDialogs()); }, collage});
    table.add(ID_WALLPAPER, {[this] { runWallpaperCommand(session, window.wallpaperServices()); }, collage});
    table.add(ID_FILE_PRINT, {[this] { window.printing().print(); }});
    table.add(ID_FILE_PRINT_DIRECT, {[this] { window.printing().quickPrint(); }});
    // The empty second slot gives Print Preview no enable test. The third slot reports whether the
    // preview is shown, as the entry's on/off state.
    table.add(ID_FILE_PRINT_PREVIEW, {[this] { window.printing().togglePreview(); },
                                      {},
                                      [this] { return window.printing().previewShown(); }});
    table.add(ID_FILE_PRINT_SETUP, {[this] { window.printing().pageSetup(); }});
    table.add(ID_BUTTON_PREVIEW, {[this] { window.openFullScreen(); }, collage});
}

} // namespace tessaly
