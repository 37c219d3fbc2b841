#include "shell/command_ids.h"
#include "shell/ribbon.h"
#include "shell/ribbon_controls.h"
#include "shell/view.h"
#include "shell/view_commands.h"

namespace tessaly {

void ViewCommands::photoAdd() {
    Canvas& c = canvas();
    if (c.style == CollageStyle::Free) {
        ribbon.setText(ID_EDIT_FREE_NUM, QString::number(c.photoCount + 1));
        freeNumChanged();
    }
    view.refreshStatus();
}

void ViewCommands::photoDelete() {
    Canvas& c = canvas();
    const QString count = QString::number(c.photoCount - 1);
    c.deleteSelectedPhoto();
    if (c.style == CollageStyle::Free) ribbon.setText(ID_EDIT_FREE_NUM, count);
    view.refreshStatus();
}

void ViewCommands::borderWidthTyped() {
    // Out of range is ignored and the edit keeps what was typed.
    const int value = leadingNumber(ribbon.text(ID_EDIT_BORDER_WIDTH));
    if (value >= 0 && value <= 20) canvas().setBorder(value, canvas().borderColor);
}

void ViewCommands::shadowMoved(int id) {
    Canvas& c = canvas();
    const int v = ribbon.position(id);
    if (id == ID_SLIDER_SHADOW_X)
        c.setShadow(v, c.shadowOffsetY, c.shadowColor);
    else
        c.setShadow(c.shadowOffsetX, v, c.shadowColor);
}

void ViewCommands::bindPhoto(CommandTable& t) {
    auto isFree = [this] { return canvas().style == CollageStyle::Free; };
    auto canAdd = [this] { return canvas().style == CollageStyle::Free && canvas().photoCount < 100; };
    auto freeWithBorder = [this] { return canvas().style == CollageStyle::Free && canvas().borderEnabled; };
    auto shadowOn = [this] { return canvas().shadowEnabled != 0; };
    auto toggleBorder = [this] {
        canvas().borderEnabled = canvas().borderEnabled ? 0 : 1;
        canvas().borderEnabledChanged();
    };
    auto toggleShadow = [this] {
        canvas().shadowEnabled = canvas().shadowEnabled ? 0 : 1;
        canvas().shadowEnabledChanged();
    };
    auto borderColor = [this] {
        canvas().setBorder(canvas().borderWidth, argb(ribbon.color(ID_BUTTON_BORDER_COLOR)));
    };
    auto shadowColor = [this] {
        Canvas& c = canvas();
        c.setShadow(c.shadowOffsetX, c.shadowOffsetY, argb(ribbon.color(ID_BUTTON_SHADOW_COLOR)));
    };

    t.add(ID_BUTTON_PHOTO_ADD, {[this] { photoAdd(); }, canAdd, {}});
    t.add(ID_BUTTON_PHOTO_DELETE,
          {[this] { photoDelete(); }, [this] { return canvas().canDeleteSelectedPhoto(); }, {}});
    t.add(ID_CHECK_BORDER, {toggleBorder, isFree, [this] { return canvas().borderEnabled != 0; }});
    t.add(ID_EDIT_BORDER_WIDTH, {[this] { borderWidthTyped(); }, freeWithBorder, {}});
    t.add(ID_BUTTON_BORDER_COLOR, {borderColor, freeWithBorder, {}});
    t.add(ID_CHECK_SHADOW, {toggleShadow, {}, [this] { return canvas().shadowEnabled != 0; }});
    t.add(ID_SLIDER_SHADOW_X, {[this] { shadowMoved(ID_SLIDER_SHADOW_X); }, shadowOn, {}});
    t.add(ID_SLIDER_SHADOW_Y, {[this] { shadowMoved(ID_SLIDER_SHADOW_Y); }, shadowOn, {}});
    t.add(ID_BUTTON_SHADOW_COLOR, {shadowColor, shadowOn, {}});

    const std::pair<int, int> arrange[] = {
        {ID_BUTTON_UP, 2}, {ID_BUTTON_TOP, 1}, {ID_BUTTON_BOTTOM, 4}, {ID_BUTTON_DOWN, 3}};
    for (const auto& [id, kind] : arrange)
        t.add(id, {[this, kind = kind] { canvas().arrangeSelected(kind); },
                   [this, kind = kind] { return canvas().canArrangeSelected(kind); },
                   {}});
}

} // namespace tessaly
