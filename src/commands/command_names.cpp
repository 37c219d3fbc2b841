// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_names.h"

#include "commands/collage_ribbon.h"
#include "commands/command_ids.h"

#include <QHash>

namespace tessaly {

// Looks up a fixed English name first; only ids missing from the table fall back to the ribbon's
// own label, with its mnemonic ampersands, one trailing colon and the surrounding spaces removed.
QString historyName(int id) {
    // QT_TRANSLATE_NOOP only marks each text for lupdate in the "History" context, so the stored
    // pointers stay English and are translated where they are shown. The table is built once, on
    // the first call. Both text-shadow offset sliders share one name.
    static const QHash<int, const char*> named{
        {ID_EDIT_ROW, QT_TRANSLATE_NOOP("History", "Grid Rows")},
        {ID_EDIT_COL, QT_TRANSLATE_NOOP("History", "Grid Columns")},
        {ID_EDIT_GRID_SPACE, QT_TRANSLATE_NOOP("History", "Grid Spacing")},
        {ID_EDIT_CLASSIC_NUM, QT_TRANSLATE_NOOP("History", "Classic Count")},
        {ID_EDIT_CLASSIC_SPACE, QT_TRANSLATE_NOOP("History", "Classic Spacing")},
        {ID_EDIT_FREE_NUM, QT_TRANSLATE_NOOP("History", "Free Count")},
        {ID_COMBO_PAGE_SIZE, QT_TRANSLATE_NOOP("History", "Page Size")},
        {ID_EDIT_PAGE_WIDTH, QT_TRANSLATE_NOOP("History", "Page Width")},
        {ID_EDIT_PAGE_HEIGHT, QT_TRANSLATE_NOOP("History", "Page Height")},
        {ID_BUTTON_TURN_PAGE, QT_TRANSLATE_NOOP("History", "Turn Page")},
        {ID_BUTTON_PAGE_IMAGE, QT_TRANSLATE_NOOP("History", "Page Image")},
        {ID_GALLERY_PATTERN, QT_TRANSLATE_NOOP("History", "Page Pattern")},
        {ID_SLIDER_MARGIN_LEFT, QT_TRANSLATE_NOOP("History", "Margin Left")},
        {ID_SLIDER_MARGIN_TOP, QT_TRANSLATE_NOOP("History", "Margin Top")},
        {ID_SLIDER_MARGIN_RIGHT, QT_TRANSLATE_NOOP("History", "Margin Right")},
        {ID_SLIDER_MARGIN_BOTTOM, QT_TRANSLATE_NOOP("History", "Margin Bottom")},
        {ID_BUTTON_PHOTO_ADD, QT_TRANSLATE_NOOP("History", "Add Photo")},
        {ID_BUTTON_PHOTO_DELETE, QT_TRANSLATE_NOOP("History", "Delete Photo")},
        {ID_EDIT_BORDER_WIDTH, QT_TRANSLATE_NOOP("History", "Border Width")},
        {ID_SLIDER_SHADOW_X, QT_TRANSLATE_NOOP("History", "Shadow Offset X")},
        {ID_SLIDER_SHADOW_Y, QT_TRANSLATE_NOOP("History", "Shadow Offset Y")},
        {ID_CHECK_TXT_BK, QT_TRANSLATE_NOOP("History", "Text Background")},
        {ID_CHECK_TXT_SHADOW, QT_TRANSLATE_NOOP("History", "Text Shadow")},
        {ID_TEXT_SIZE, QT_TRANSLATE_NOOP("History", "Text Size")},
        {ID_COMBO_FONT, QT_TRANSLATE_NOOP("History", "Font")},
        {ID_BUTTON_TEXT_COLOR, QT_TRANSLATE_NOOP("History", "Text Color")},
        {ID_SLIDER_TXT_OPAQUE, QT_TRANSLATE_NOOP("History", "Text Opacity")},
        {ID_BUTTON_TEXT_BK_COLOR, QT_TRANSLATE_NOOP("History", "Text Background Color")},
        {ID_SLIDER_TX, QT_TRANSLATE_NOOP("History", "Text Shadow Offset")},
        {ID_SLIDER_TY, QT_TRANSLATE_NOOP("History", "Text Shadow Offset")},
        {ID_TXT_SHADOW_COLOR, QT_TRANSLATE_NOOP("History", "Text Shadow Color")},
    };
    // A hit in the table wins over any ribbon label for the same id.
    if (const auto it = named.constFind(id); it != named.constEnd()) return QString::fromUtf8(*it);
    // Controls are tried before menu entries. An id found in neither leaves the label empty, and
    // the function then returns an empty string.
    const RibbonDescription& d = ribbonDescription();
    QString label;
    if (const ControlSpec* c = d.control(id))
        label = c->label;
    else if (const MenuEntry* e = d.menuEntry(id))
        label = e->label;
    // Removes every '&', so "&Fill" becomes "Fill"; a doubled "&&" loses both characters.
    label.remove(QLatin1Char('&'));
    // Only one trailing colon is dropped: "Width:" becomes "Width".
    if (label.endsWith(QLatin1Char(':'))) label.chop(1);
    return label.trimmed();
}

// Returning the id itself gives consecutive steps of the same control one shared merge key; -1
// keeps each step apart.
int historyMergeId(int id) {
    switch (id) {
    case ID_SLIDER_MARGIN_LEFT:
    case ID_SLIDER_MARGIN_TOP:
    case ID_SLIDER_MARGIN_RIGHT:
    case ID_SLIDER_MARGIN_BOTTOM:
    case ID_SLIDER_SHADOW_X:
    case ID_SLIDER_SHADOW_Y:
    // The border-width edit merges like the sliders.
    case ID_EDIT_BORDER_WIDTH:
    case ID_SLIDER_TXT_OPAQUE:
    case ID_SLIDER_TX:
    case ID_SLIDER_TY:
        return id;
    default:
        return -1;
    }
}

} // namespace tessaly
