// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include "commands/command_services.h"
#include "commands/page_commands.h"
#include "commands/photo_commands.h"
#include "commands/style_commands.h"
#include "commands/text_commands.h"

namespace tessaly {

class CommandTable;

// The collage's ribbon handlers, one object per tab (Style, Page, Photo, Text), bound into a
// command table by command id. They change the collage through the session's operations with
// the value each control reported, and show values on the ribbon; they never read a control.
class CollageCommands {
public:
    CollageCommands(CollageSession& session, Ribbon& ribbon, CommandServices services);

    void bind(CommandTable& table);
    // Runs a command with the value its control reported, if enabled, as at most one step of
    // the history (named for the command; a slider's run of moves merges into one). Answers
    // whether it ran.
    bool run(const CommandTable& table, int id, const QVariant& value);
    StyleCommands& style() { return styleTab; }
    PageCommands& page() { return pageTab; }
    PhotoCommands& photo() { return photoTab; }
    TextCommands& text() { return textTab; }

    // Applies a colour under the pointer of an open palette at once (live preview).
    void preview(int id, QColor color);
    // Applies a font or size under the pointer of an open list at once (live preview).
    void previewItem(int id, const QString& text) { textTab.previewItem(id, text); }
    // A palette or list closed without a choice: the collage and the controls go back to the
    // values in force before the preview.
    void dismissPreview();
    // Every edit, slider, colour and style button shows the document's value (after Undo,
    // Redo or opening a project).
    void showDocument();

private:
    CommandContext context;
    StyleCommands styleTab;
    PageCommands pageTab;
    PhotoCommands photoTab;
    TextCommands textTab;
};

} // namespace tessaly
