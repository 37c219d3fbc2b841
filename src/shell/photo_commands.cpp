#include "shell/command_ids.h"
#include "shell/ribbon.h"
#include "shell/ribbon_controls.h"
#include "shell/view.h"
#include "shell/view_commands.h"

namespace tessaly {

void ViewCommands::bindPhoto(CommandTable& t) {
    auto isFree = [this] { return canvas().style == CollageStyle::Free; };
    auto freeWithBorder = [this] { return canvas().style == CollageStyle::Free && canvas().borderEnabled; };
    auto shadowOn = [this] { return canvas().shadowEnabled != 0; };

    t.add(ID_BUTTON_PHOTO_ADD,
          {[this] {
               Canvas& c = canvas();
               if (c.style == CollageStyle::Free) {
                   ribbon.setText(ID_EDIT_FREE_NUM, QString::number(c.photoCount + 1));
                   freeNumChanged();
               }
               view.refreshStatus();
           },
           [this] { return canvas().style == CollageStyle::Free && canvas().photoCount < 100; },
           {}});
    t.add(ID_BUTTON_PHOTO_DELETE, {[this] {
                                       Canvas& c = canvas();
                                       const QString count = QString::number(c.photoCount - 1);
                                       c.deleteSelectedPhoto();
                                       if (c.style == CollageStyle::Free)
                                           ribbon.setText(ID_EDIT_FREE_NUM, count);
                                       view.refreshStatus();
                                   },
                                   [this] { return canvas().canDeleteSelectedPhoto(); },
                                   {}});
    t.add(ID_CHECK_BORDER, {[this] {
                                canvas().borderEnabled = canvas().borderEnabled ? 0 : 1;
                                canvas().borderEnabledChanged();
                            },
                            isFree, [this] { return canvas().borderEnabled != 0; }});
    t.add(ID_EDIT_BORDER_WIDTH, {[this] {
                                     // Out of range is ignored and the edit keeps what was typed.
                                     const int value = leadingNumber(ribbon.text(ID_EDIT_BORDER_WIDTH));
                                     if (value >= 0 && value <= 20)
                                         canvas().setBorder(value, canvas().borderColor);
                                 },
                                 freeWithBorder,
                                 {}});
    t.add(ID_BUTTON_BORDER_COLOR,
          {[this] { canvas().setBorder(canvas().borderWidth, argb(ribbon.color(ID_BUTTON_BORDER_COLOR))); },
           freeWithBorder,
           {}});
    t.add(ID_CHECK_SHADOW, {[this] {
                                canvas().shadowEnabled = canvas().shadowEnabled ? 0 : 1;
                                canvas().shadowEnabledChanged();
                            },
                            {},
                            [this] { return canvas().shadowEnabled != 0; }});
    t.add(ID_SLIDER_SHADOW_X, {[this] {
                                   Canvas& c = canvas();
                                   c.setShadow(ribbon.position(ID_SLIDER_SHADOW_X), c.shadowOffsetY,
                                               c.shadowColor);
                               },
                               shadowOn,
                               {}});
    t.add(ID_SLIDER_SHADOW_Y, {[this] {
                                   Canvas& c = canvas();
                                   c.setShadow(c.shadowOffsetX, ribbon.position(ID_SLIDER_SHADOW_Y),
                                               c.shadowColor);
                               },
                               shadowOn,
                               {}});
    t.add(ID_BUTTON_SHADOW_COLOR, {[this] {
                                       Canvas& c = canvas();
                                       c.setShadow(c.shadowOffsetX, c.shadowOffsetY,
                                                   argb(ribbon.color(ID_BUTTON_SHADOW_COLOR)));
                                   },
                                   shadowOn,
                                   {}});

    const std::pair<int, int> arrange[] = {
        {ID_BUTTON_UP, 2}, {ID_BUTTON_TOP, 1}, {ID_BUTTON_BOTTOM, 4}, {ID_BUTTON_DOWN, 3}};
    for (const auto& [id, kind] : arrange)
        t.add(id, {[this, kind = kind] { canvas().arrangeSelected(kind); },
                   [this, kind = kind] { return canvas().canArrangeSelected(kind); },
                   {}});
}

} // namespace tessaly
