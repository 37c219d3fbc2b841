// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/command_services.h"

namespace tessaly {

class CommandTable;
struct CollageDocument;

// The Style tab's settings: what each style's edits hold. A style button starts its style with
// them; an edit changes its setting and, in its own style, the collage at once.
struct StyleSettings {
    int rows = 4;
    int cols = 5;
    int gridSpacing = 5;
    int classicCount = 20;
    int classicSpacing = 5;
    int freeCount = 20;
    int fitCount = 20;
    int fitSpacing = 5;
    int fitCrop = 0;
};

// The handlers of the Style tab. Each takes its value as a parameter; the tab's edits show the
// settings.
class StyleCommands {
public:
    explicit StyleCommands(CommandContext& context);

    void bind(CommandTable& table);
    const StyleSettings& settings() const { return values; }
    // Shows the settings and starts the next style with them; the collage stays as it is.
    void setSettings(const StyleSettings& settings);

    void enterGrid();
    void setRows(int rows);
    void setColumns(int cols);
    void setGridSpacing(int spacing);
    void enterClassic();
    void setClassicCount(int count);
    void setClassicSpacing(int spacing);
    void enterFree();
    void setFreeCount(int count);
    // Circular or Heart, from the Free photos.
    void enterShape(bool circular);
    void enterFit();
    void setFitCount(int count);
    void setFitSpacing(int spacing);
    void setFitCrop(int percent);
    void fill();

    // Shows the pressed style button highlighted and the others plain.
    void showStyleButtons(int pressedId);
    // The Classic count follows splits and merges.
    void classicCountChanged(int split, int merged);
    // The current style's settings and button come from the document (Undo, an opened project).
    void showDocument(const CollageDocument& d);
    // The Free count after a photo left the page by other means than the count.
    void showFreeCount(int count);
    // Shows every setting in its edit.
    void showSettings();

private:
    CollageSession& session();

    CommandContext& context;
    StyleSettings values;
};

} // namespace tessaly
