// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/photo_commands.h"

#include "commands/command_ids.h"
#include "commands/style_commands.h"
#include "ribbon/command_table.h"
#include "ribbon/ribbon.h"

namespace tessaly {

PhotoCommands::PhotoCommands(CommandContext& c, StyleCommands& s)
    : context(c)
    , style(s) {}

CollageSession& PhotoCommands::session() {
    return context.session;
}

// In the Free style, Add raises the Free count by one through StyleCommands, which updates the
// edit, the session and the status line. In any other style only the status line is refreshed.
void PhotoCommands::addPhoto() {
    if (session().document().style == CollageStyle::Free)
        style.setFreeCount(session().document().photoCount + 1);
    else
        context.services.summaryChanged();
}

void PhotoCommands::deleteSelectedPhoto() {
    // The count is read before the deletion, so it is the count expected afterwards: 12 photos
    // give 11.
    const int count = session().document().photoCount - 1;
    session().deleteSelectedPhoto();
    // Only the Free count edit follows a deletion; the counts of other styles stay.
    if (session().document().style == CollageStyle::Free) style.showFreeCount(count);
    context.services.summaryChanged();
}

void PhotoCommands::setBorderEnabled(bool on) {
    session().setBorderEnabled(on);
}

void PhotoCommands::setBorderWidth(int width) {
    // The width and colour are set together, so each setter takes the other half from the
    // document.
    session().setBorder(width, session().document().borderColor);
}

void PhotoCommands::setBorderColor(QColor color) {
    session().setBorder(session().document().borderWidth, argb(color));
}

void PhotoCommands::setShadowEnabled(bool on) {
    session().setShadowEnabled(on);
}

void PhotoCommands::setShadowOffsetX(int offset) {
    // The offset not being changed and the colour are taken from the current document, so only one
    // value moves.
    const CollageDocument& d = session().document();
    session().setShadow(offset, d.shadowOffsetY, d.shadowColor);
}

void PhotoCommands::setShadowOffsetY(int offset) {
    const CollageDocument& d = session().document();
    session().setShadow(d.shadowOffsetX, offset, d.shadowColor);
}

void PhotoCommands::setShadowColor(QColor color) {
    const CollageDocument& d = session().document();
    session().setShadow(d.shadowOffsetX, d.shadowOffsetY, argb(color));
}

void PhotoCommands::setSmartFraming(bool on) {
    session().setSmartFraming(on);
}

void PhotoCommands::arrange(Arrange kind) {
    session().arrangeSelected(kind);
}

// Writes only the ribbon. The border and shadow check boxes are not written here; their on state
// comes from the getters bound in bind.
void PhotoCommands::showDocument(const CollageDocument& d) {
    context.ribbon.setText(ID_EDIT_BORDER_WIDTH, QString::number(d.borderWidth));
    context.ribbon.setColor(ID_BUTTON_BORDER_COLOR, QColor::fromRgba(d.borderColor));
    context.ribbon.setPosition(ID_SLIDER_SHADOW_X, d.shadowOffsetX);
    context.ribbon.setPosition(ID_SLIDER_SHADOW_Y, d.shadowOffsetY);
    context.ribbon.setColor(ID_BUTTON_SHADOW_COLOR, QColor::fromRgba(d.shadowColor));
}

void PhotoCommands::bind(CommandTable& t) {
    // Add is enabled only in the Free style and while there are fewer than 100 photos.
    auto canAdd = [this] {
        return session().document().style == CollageStyle::Free && session().document().photoCount < 100;
    };
    // The border check box needs a style that draws frames. The width and colour also need the
    // border to be switched on.
    auto framed = [this] { return session().document().drawsFrames(); };
    auto framedWithBorder = [this] {
        return session().document().drawsFrames() && session().document().borderEnabled;
    };
    auto shadowOn = [this] { return session().document().shadowEnabled; };
    // Turns a member setter taking an int into a handler that converts the QVariant. color and
    // onOff do the same for QColor and bool.
    auto number = [this](void (PhotoCommands::*set)(int)) {
        return [this, set](const QVariant& v) { (this->*set)(v.toInt()); };
    };
    auto color = [this](void (PhotoCommands::*set)(QColor)) {
        return [this, set](const QVariant& v) { (this->*set)(v.value<QColor>()); };
    };
    auto onOff = [this](void (PhotoCommands::*set)(bool)) {
        return [this, set](const QVariant& v) { (this->*set)(v.toBool()); };
    };

    t.add(ID_BUTTON_PHOTO_ADD, {[this] { addPhoto(); }, canAdd});
    t.add(ID_BUTTON_PHOTO_DELETE,
          {[this] { deleteSelectedPhoto(); }, [this] { return session().canDeleteSelectedPhoto(); }});
    t.add(ID_CHECK_BORDER, {onOff(&PhotoCommands::setBorderEnabled), framed,
                            [this] { return session().document().borderEnabled; }});
    t.add(ID_EDIT_BORDER_WIDTH, {number(&PhotoCommands::setBorderWidth), framedWithBorder});
    t.add(ID_BUTTON_BORDER_COLOR, {color(&PhotoCommands::setBorderColor), framedWithBorder});
    // The shadow check box has no enable test; its on state is read from the document, and it also
    // enables the offsets and the colour.
    t.add(ID_CHECK_SHADOW, {onOff(&PhotoCommands::setShadowEnabled), {}, shadowOn});
    t.add(ID_SLIDER_SHADOW_X, {number(&PhotoCommands::setShadowOffsetX), shadowOn});
    t.add(ID_SLIDER_SHADOW_Y, {number(&PhotoCommands::setShadowOffsetY), shadowOn});
    t.add(ID_BUTTON_SHADOW_COLOR, {color(&PhotoCommands::setShadowColor), shadowOn});
    t.add(ID_CHECK_SMART_FRAMING,
          {onOff(&PhotoCommands::setSmartFraming), {}, [this] { return session().document().smartFraming; }});

    // Each button does what its label says.
    const std::pair<int, Arrange> arrangements[] = {{ID_BUTTON_UP, Arrange::ToTop},
                                                    {ID_BUTTON_TOP, Arrange::Up},
                                                    {ID_BUTTON_BOTTOM, Arrange::Down},
                                                    {ID_BUTTON_DOWN, Arrange::ToBottom}};
    // Each button captures its own arrangement for both its handler and its enable test. The
    // enable test asks the session whether the selection can move that way.
    for (const auto& [id, kind] : arrangements)
        t.add(id, {[this, k = kind] { arrange(k); },
                   [this, k = kind] { return session().canArrangeSelected(k); }});
}

} // namespace tessaly
