// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include "commands/command_services.h"
#include "session/collage_session.h"

namespace tessaly {

class CommandTable;
class StyleCommands;

// The handlers of the Photo tab: adding and removing free photos, frames, shadows, the stacking
// order and smart framing. Each takes its value as a parameter.
class PhotoCommands {
public:
    // Adding or removing a free photo changes the Free count of the Style tab.
    PhotoCommands(CommandContext& context, StyleCommands& style);

    void bind(CommandTable& table);

    void addPhoto();
    void deleteSelectedPhoto();
    void setBorderEnabled(bool on);
    void setBorderWidth(int width);
    void setBorderColor(QColor color);
    void setShadowEnabled(bool on);
    void setShadowOffsetX(int offset);
    void setShadowOffsetY(int offset);
    void setShadowColor(QColor color);
    void setSmartFraming(bool on);
    void arrange(Arrange kind);

    // The frame width, the shadow offsets and both colours show the document's.
    void showDocument(const CollageDocument& d);

private:
    CollageSession& session();

    CommandContext& context;
    StyleCommands& style;
};

} // namespace tessaly
