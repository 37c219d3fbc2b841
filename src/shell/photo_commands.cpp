// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/command_ids.h"
#include "shell/ribbon.h"
#include "shell/ribbon_controls.h"
#include "shell/view.h"
#include "shell/view_commands.h"

namespace tessaly {

void ViewCommands::photoAdd() {
    Canvas& c = canvas();
    if (c.doc.style == CollageStyle::Free) {
        ribbon.setText(ID_EDIT_FREE_NUM, QString::number(c.doc.photoCount + 1));
        freeNumChanged();
    }
    view.refreshStatus();
}

void ViewCommands::photoDelete() {
    Canvas& c = canvas();
    const QString count = QString::number(c.doc.photoCount - 1);
    c.deleteSelectedPhoto();
    if (c.doc.style == CollageStyle::Free) ribbon.setText(ID_EDIT_FREE_NUM, count);
    view.refreshStatus();
}

void ViewCommands::borderWidthTyped() {
    canvas().setBorder(readNumberEdit(ID_EDIT_BORDER_WIDTH), canvas().doc.borderColor);
}

void ViewCommands::shadowMoved(int id) {
    Canvas& c = canvas();
    const int v = ribbon.position(id);
    if (id == ID_SLIDER_SHADOW_X)
        c.setShadow(v, c.doc.shadowOffsetY, c.doc.shadowColor);
    else
        c.setShadow(c.doc.shadowOffsetX, v, c.doc.shadowColor);
}

void ViewCommands::bindPhoto(CommandTable& t) {
    auto canAdd = [this] {
        return canvas().doc.style == CollageStyle::Free && canvas().doc.photoCount < 100;
    };
    auto framed = [this] { return canvas().doc.drawsFrames(); };
    auto freeWithBorder = [this] { return canvas().doc.drawsFrames() && canvas().doc.borderEnabled; };
    auto shadowOn = [this] { return canvas().doc.shadowEnabled != 0; };
    auto toggleBorder = [this] { canvas().setBorderEnabled(!canvas().doc.borderEnabled); };
    auto toggleShadow = [this] { canvas().setShadowEnabled(!canvas().doc.shadowEnabled); };
    auto borderColor = [this] {
        canvas().setBorder(canvas().doc.borderWidth, argb(ribbon.color(ID_BUTTON_BORDER_COLOR)));
    };
    auto shadowColor = [this] {
        Canvas& c = canvas();
        c.setShadow(c.doc.shadowOffsetX, c.doc.shadowOffsetY, argb(ribbon.color(ID_BUTTON_SHADOW_COLOR)));
    };

    t.add(ID_BUTTON_PHOTO_ADD, {[this] { photoAdd(); }, canAdd, {}});
    t.add(ID_BUTTON_PHOTO_DELETE,
          {[this] { photoDelete(); }, [this] { return canvas().canDeleteSelectedPhoto(); }, {}});
    t.add(ID_CHECK_BORDER, {toggleBorder, framed, [this] { return canvas().doc.borderEnabled != 0; }});
    t.add(ID_EDIT_BORDER_WIDTH, {[this] { borderWidthTyped(); }, freeWithBorder, {}});
    t.add(ID_BUTTON_BORDER_COLOR, {borderColor, freeWithBorder, {}});
    t.add(ID_CHECK_SHADOW, {toggleShadow, {}, [this] { return canvas().doc.shadowEnabled != 0; }});
    t.add(ID_SLIDER_SHADOW_X, {[this] { shadowMoved(ID_SLIDER_SHADOW_X); }, shadowOn, {}});
    t.add(ID_SLIDER_SHADOW_Y, {[this] { shadowMoved(ID_SLIDER_SHADOW_Y); }, shadowOn, {}});
    t.add(ID_BUTTON_SHADOW_COLOR, {shadowColor, shadowOn, {}});
    t.add(ID_CHECK_SMART_FRAMING, {[this] { canvas().setSmartFraming(!canvas().doc.smartFraming); },
                                   {},
                                   [this] { return canvas().doc.smartFraming; }});

    // Each button does what its label says.
    const std::pair<int, Arrange> arrange[] = {{ID_BUTTON_UP, Arrange::ToTop},
                                               {ID_BUTTON_TOP, Arrange::Up},
                                               {ID_BUTTON_BOTTOM, Arrange::Down},
                                               {ID_BUTTON_DOWN, Arrange::ToBottom}};
    for (const auto& [id, kind] : arrange)
        t.add(id, {[this, kind = kind] { canvas().arrangeSelected(kind); },
                   [this, kind = kind] { return canvas().canArrangeSelected(kind); },
                   {}});
}

} // namespace tessaly
