// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/view_commands.h"

#include "model/page_size.h"
#include "commands/collage_ribbon.h"
#include "commands/command_ids.h"
#include "ribbon/ribbon.h"
#include "ribbon/ribbon_controls.h"
#include "ribbon/ribbon_description.h"
#include "shell/view.h"

#include <algorithm>

namespace tessaly {

// Each missing service is replaced by a harmless default, so the handlers call them without null
// checks. For example, an absent chooseBackgroundImage returns an empty string, which means
// cancelled.
ViewCommands::ViewCommands(Ribbon& r, TessalyView& v, ViewServices s)
    : ribbon(r)
    , view(v)
    , services(std::move(s)) {
    if (!services.warn) services.warn = [](const QString&) {};
    if (!services.chooseBackgroundImage) services.chooseBackgroundImage = [] { return QString(); };
    if (!services.libraryPaths) services.libraryPaths = [] { return QStringList(); };
    if (!services.patternPath) services.patternPath = [](int) { return QString(); };
    if (!services.busy) services.busy = [](const std::function<void()>& f) { f(); };
    if (!services.editText)
        services.editText = [](const QString&) -> std::optional<QString> { return std::nullopt; };
    if (!services.withProgress)
        services.withProgress =
            [busy = services.busy](const std::function<void(const std::function<void(int)>&)>& f) {
                busy([&] { f({}); });
            };
}

CollageSession& ViewCommands::session() {
    return view.session();
}

// Fills one table with the Style, Page, Photo and Text handlers.
void ViewCommands::bind(CommandTable& table) {
    bindStyle(table);
    bindPage(table);
    bindPhoto(table);
    bindText(table);
}

// When the ribbon description has a spec for `id`, the value is clamped to its range. For example,
// with min 1 and max 50, a typed 80 becomes 50. The result is always written back, clamped or not.
int ViewCommands::readNumberEdit(int id) {
    const ControlSpec* control = ribbonDescription().control(id);
    int value = leadingNumber(ribbon.text(id));
    // The nearest value the control takes: a count typed too large is the largest count, never
    // the smallest (which would empty the page).
    if (control) value = std::clamp(value, control->min, control->max);
    ribbon.setText(id, QString::number(value));
    return value;
}

// The Circular and Heart buttons are included, so pressing one turns the plain Free button off. An
// id outside this list turns all six off.
void ViewCommands::showStyleButtons(int pressedId) {
    for (int id : {ID_BUTTON_GRID, ID_BUTTON_CLASSIC, ID_BUTTON_FREE, ID_BUTTON_CIRCULAR, ID_BUTTON_HEART,
                   ID_BUTTON_FIT})
        ribbon.setImageOn(id, id == pressedId);
}

// Only the value 1 counts. When both split and merged are 1, the second write wins and the edit
// shows photoCount - 1.
void ViewCommands::classicCountChanged(int split, int merged) {
    if (split == 1) ribbon.setText(ID_EDIT_CLASSIC_NUM, QString::number(session().document().photoCount + 1));
    if (merged == 1)
        ribbon.setText(ID_EDIT_CLASSIC_NUM, QString::number(session().document().photoCount - 1));
}

void ViewCommands::showPageSize() {
    const QSize page = session().getPageSize();
    ribbon.setText(ID_EDIT_PAGE_WIDTH, QString::number(page.width()));
    ribbon.setText(ID_EDIT_PAGE_HEIGHT, QString::number(page.height()));
}

// Each case keeps the other current settings: the border keeps its width and the shadow keeps its
// offsets. The page colour is skipped while transparency is checked, and the text background and
// shadow colours only apply when they are editable. Any other id leaves the collage unchanged.
void ViewCommands::preview(int id, QColor color) {
    CollageSession& c = session();
    // Shown at once, but no step of its own: the choice that follows starts from before it.
    c.preview([&] {
        switch (id) {
        case ID_BUTTON_PAGE_COLOR:
            if (!view.transparentChecked) c.setBackgroundColor(argb(color));
            break;
        case ID_BUTTON_BORDER_COLOR:
            c.setBorder(c.document().borderWidth, argb(color));
            break;
        case ID_BUTTON_SHADOW_COLOR:
            c.setShadow(c.document().shadowOffsetX, c.document().shadowOffsetY, argb(color));
            break;
        case ID_BUTTON_TEXT_COLOR:
            c.setTextColor(argb(color));
            break;
        case ID_BUTTON_TEXT_BK_COLOR:
            if (c.canEditTextBackground()) c.setTextBackColor(argb(color));
            break;
        case ID_TXT_SHADOW_COLOR:
            if (c.canEditTextShadow()) c.setTextShadowColor(argb(color));
            break;
        default:
            break;
        }
    });
}

} // namespace tessaly
