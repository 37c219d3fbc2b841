// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>

#include "commands/command_services.h"

namespace tessaly {

class CommandTable;
struct Caption;

// The handlers of the Text tab: adding and removing captions and the selected caption's font,
// size, style, alignment, colours, background box and shadow. Each takes its value as a
// parameter; the tab shows the selected caption.
class TextCommands {
public:
    explicit TextCommands(CommandContext& context);

    void bind(CommandTable& table);

    void addText();
    void setFont(const QString& family);
    // A size as typed or chosen from the list.
    void setSize(const QString& typed);
    void toggleStyle(int button); // 0 bold, 1 italic, 2 underline, 3 strikeout
    void setAlignment(int alignment);
    void setColor(QColor color);
    void setBackgroundEnabled(bool on);
    void setOpacity(int opacity);
    void setBackColor(QColor color);
    void setShadowEnabled(bool on);
    void setShadowOffsetX(int offset);
    void setShadowOffsetY(int offset);
    void setShadowColor(QColor color);

    // Applies a font or size under the pointer of an open list at once (live preview).
    void previewItem(int id, const QString& text);
    // The Text tab shows the selected caption's font, size, style, alignment, colours, opacity
    // and shadow offsets (after a press selects a caption, an undo, a dismissed preview).
    void showTextTab();

private:
    void showTextFormat(const Caption& item);
    CollageSession& session();

    CommandContext& context;
};

} // namespace tessaly
