// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_ids.h"
#include "ribbon/ribbon.h"
#include "ribbon/ribbon_controls.h"
#include "shell/view.h"
#include "shell/view_commands.h"

namespace tessaly {

// Only a Free-style collage grows from this button, and its enabled test also requires fewer than
// 100 photos. The free-count edit is raised by one and freeNumChanged is run, the same handler a
// typed count uses. In any other style the button only refreshes the status.
void ViewCommands::photoAdd() {
    CollageSession& c = session();
    if (c.document().style == CollageStyle::Free) {
        ribbon.setText(ID_EDIT_FREE_NUM, QString::number(c.document().photoCount + 1));
        freeNumChanged();
    }
    view.refreshStatus();
}

void ViewCommands::photoDelete() {
    CollageSession& c = session();
    // The new count is worked out from the document's count before the deletion changes it. It is
    // shown in the free-count edit only for Free style.
    const QString count = QString::number(c.document().photoCount - 1);
    c.deleteSelectedPhoto();
    if (c.document().style == CollageStyle::Free) ribbon.setText(ID_EDIT_FREE_NUM, count);
    view.refreshStatus();
}

void ViewCommands::borderWidthTyped() {
    // Only the width comes from the edit; the current border colour is passed back unchanged.
    session().setBorder(readNumberEdit(ID_EDIT_BORDER_WIDTH), session().document().borderColor);
}

// One handler serves both shadow sliders. The moved slider sets its own axis, while the other
// offset and the colour are passed back from the document.
void ViewCommands::shadowMoved(int id) {
    CollageSession& c = session();
    const int v = ribbon.position(id);
    if (id == ID_SLIDER_SHADOW_X)
        c.setShadow(v, c.document().shadowOffsetY, c.document().shadowColor);
    else
        c.setShadow(c.document().shadowOffsetX, v, c.document().shadowColor);
}

void ViewCommands::bindPhoto(CommandTable& t) {
    // Adding is enabled only in Free style while fewer than 100 photos are placed.
    auto canAdd = [this] {
        return session().document().style == CollageStyle::Free && session().document().photoCount < 100;
    };
    auto framed = [this] { return session().document().drawsFrames(); };
    // Border width and colour need framed photos and the border switched on; the border check
    // itself needs only frames.
    auto freeWithBorder = [this] {
        return session().document().drawsFrames() && session().document().borderEnabled;
    };
    // The shadow sliders and shadow colour are enabled only while the shadow is on. The shadow
    // check box has no enabled test, so the shadow can always be switched back on.
    auto shadowOn = [this] { return session().document().shadowEnabled != 0; };
    auto toggleBorder = [this] { session().setBorderEnabled(!session().document().borderEnabled); };
    auto toggleShadow = [this] { session().setShadowEnabled(!session().document().shadowEnabled); };
    // Changes only the colour and keeps the current border width.
    auto borderColor = [this] {
        session().setBorder(session().document().borderWidth, argb(ribbon.color(ID_BUTTON_BORDER_COLOR)));
    };
    auto shadowColor = [this] {
        CollageSession& c = session();
        c.setShadow(c.document().shadowOffsetX, c.document().shadowOffsetY,
                    argb(ribbon.color(ID_BUTTON_SHADOW_COLOR)));
    };

    t.add(ID_BUTTON_PHOTO_ADD, {[this] { photoAdd(); }, canAdd, {}});
    t.add(ID_BUTTON_PHOTO_DELETE,
          {[this] { photoDelete(); }, [this] { return session().canDeleteSelectedPhoto(); }, {}});
    t.add(ID_CHECK_BORDER,
          {toggleBorder, framed, [this] { return session().document().borderEnabled != 0; }});
    t.add(ID_EDIT_BORDER_WIDTH, {[this] { borderWidthTyped(); }, freeWithBorder, {}});
    t.add(ID_BUTTON_BORDER_COLOR, {borderColor, freeWithBorder, {}});
    t.add(ID_CHECK_SHADOW, {toggleShadow, {}, [this] { return session().document().shadowEnabled != 0; }});
    t.add(ID_SLIDER_SHADOW_X, {[this] { shadowMoved(ID_SLIDER_SHADOW_X); }, shadowOn, {}});
    t.add(ID_SLIDER_SHADOW_Y, {[this] { shadowMoved(ID_SLIDER_SHADOW_Y); }, shadowOn, {}});
    t.add(ID_BUTTON_SHADOW_COLOR, {shadowColor, shadowOn, {}});
    t.add(ID_CHECK_SMART_FRAMING, {[this] { session().setSmartFraming(!session().document().smartFraming); },
                                   {},
                                   [this] { return session().document().smartFraming; }});

    // Each button does what its label says.
    const std::pair<int, Arrange> arrange[] = {{ID_BUTTON_UP, Arrange::ToTop},
                                               {ID_BUTTON_TOP, Arrange::Up},
                                               {ID_BUTTON_BOTTOM, Arrange::Down},
                                               {ID_BUTTON_DOWN, Arrange::ToBottom}};
    // `kind = kind` copies the structured binding into each lambda, because a structured binding
    // cannot be captured directly before C++20. Each command gets its own arrangement kind.
    for (const auto& [id, kind] : arrange)
        t.add(id, {[this, kind = kind] { session().arrangeSelected(kind); },
                   [this, kind = kind] { return session().canArrangeSelected(kind); },
                   {}});
}

} // namespace tessaly
