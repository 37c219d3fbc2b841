// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include "commands/command_services.h"

namespace tessaly {

class CommandTable;
struct CollageDocument;

// The handlers of the Page tab: size, turn, background, margins. Each takes its value as a
// parameter; the tab shows the document's page.
class PageCommands {
public:
    enum class Side { Left, Top, Right, Bottom };

    explicit PageCommands(CommandContext& context);

    void bind(CommandTable& table);

    void choosePreset(int preset);
    // A typed width or height (pixels; 0 or less: nothing typed) with the page's other side.
    void setWidth(int width);
    void setHeight(int height);
    // Portrait to landscape and back: the preset's twin where there is one, else a custom size.
    void turnPage();
    void setTransparent(bool on);
    void setColor(QColor color);
    void chooseImage();
    void choosePattern(int index);
    void setMargin(Side side, int value);

    // Writes the page size into the "Width:" and "Height:" edits.
    void showPageSize();
    // The size list, the edits, the colour and the margins show the document's page.
    void showDocument(const CollageDocument& d);

private:
    void setSize(int width, int height);
    CollageSession& session();

    CommandContext& context;
};

} // namespace tessaly
