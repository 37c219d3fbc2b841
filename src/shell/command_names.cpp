/*
 * Gives each command id a short name for its step in the undo history and says which commands'
 * steps may merge. historyName first looks in a fixed table of panel-qualified names. Failing
 * that, it falls back on the label of the id's ribbon control or menu entry, with mnemonic
 * ampersands, one trailing colon and surrounding spaces removed. historyMergeId returns a fixed
 * set of sliders and edits as their own id and -1 for everything else. The only state is the
 * function-local table, built on the first call.
 */
#include "shell/command_names.h"

#include "shell/command_ids.h"
#include "shell/ribbon_description.h"

#include <QHash>

namespace tessaly {

QString historyName(int id) {
    // Built once, on the first call. ID_SLIDER_TX and ID_SLIDER_TY share one name, so both read as
    // "Text Shadow Offset" in the history.
    static const QHash<int, QString> named{
        {ID_EDIT_ROW, QStringLiteral("Grid Rows")},
        {ID_EDIT_COL, QStringLiteral("Grid Columns")},
        {ID_EDIT_GRID_SPACE, QStringLiteral("Grid Spacing")},
        {ID_EDIT_CLASSIC_NUM, QStringLiteral("Classic Count")},
        {ID_EDIT_CLASSIC_SPACE, QStringLiteral("Classic Spacing")},
        {ID_EDIT_FREE_NUM, QStringLiteral("Free Count")},
        {ID_COMBO_PAGE_SIZE, QStringLiteral("Page Size")},
        {ID_EDIT_PAGE_WIDTH, QStringLiteral("Page Width")},
        {ID_EDIT_PAGE_HEIGHT, QStringLiteral("Page Height")},
        {ID_BUTTON_TURN_PAGE, QStringLiteral("Turn Page")},
        {ID_BUTTON_PAGE_IMAGE, QStringLiteral("Page Image")},
        {ID_GALLERY_PATTERN, QStringLiteral("Page Pattern")},
        {ID_SLIDER_MARGIN_LEFT, QStringLiteral("Margin Left")},
        {ID_SLIDER_MARGIN_TOP, QStringLiteral("Margin Top")},
        {ID_SLIDER_MARGIN_RIGHT, QStringLiteral("Margin Right")},
        {ID_SLIDER_MARGIN_BOTTOM, QStringLiteral("Margin Bottom")},
        {ID_BUTTON_PHOTO_ADD, QStringLiteral("Add Photo")},
        {ID_BUTTON_PHOTO_DELETE, QStringLiteral("Delete Photo")},
        {ID_EDIT_BORDER_WIDTH, QStringLiteral("Border Width")},
        {ID_SLIDER_SHADOW_X, QStringLiteral("Shadow Offset X")},
        {ID_SLIDER_SHADOW_Y, QStringLiteral("Shadow Offset Y")},
        {ID_CHECK_TXT_BK, QStringLiteral("Text Background")},
        {ID_CHECK_TXT_SHADOW, QStringLiteral("Text Shadow")},
        {ID_TEXT_SIZE, QStringLiteral("Text Size")},
        {ID_COMBO_FONT, QStringLiteral("Font")},
        {ID_BUTTON_TEXT_COLOR, QStringLiteral("Text Color")},
        {ID_SLIDER_TXT_OPAQUE, QStringLiteral("Text Opacity")},
        {ID_BUTTON_TEXT_BK_COLOR, QStringLiteral("Text Background Color")},
        {ID_SLIDER_TX, QStringLiteral("Text Shadow Offset")},
        {ID_SLIDER_TY, QStringLiteral("Text Shadow Offset")},
        {ID_TXT_SHADOW_COLOR, QStringLiteral("Text Shadow Color")},
    };
    // A table entry wins over any ribbon label for the same id.
    if (const auto it = named.constFind(id); it != named.constEnd()) return *it;
    // The control is looked up before the menu entry. An id found in neither leaves the label
    // empty, and the result is an empty string.
    const RibbonDescription& d = ribbonDescription();
    QString label;
    if (const ControlSpec* c = d.control(id))
        label = c->label;
    else if (const MenuEntry* e = d.menuEntry(id))
        label = e->label;
    // Example: "&Count:" becomes "Count:" here, then "Count" on the next line.
    label.remove(QLatin1Char('&'));
    if (label.endsWith(QLatin1Char(':'))) label.chop(1);
    return label.trimmed();
}

// Each listed id maps to itself, so two different controls never share a merge id. Only repeated
// steps of one control can merge.
int historyMergeId(int id) {
    switch (id) {
    case ID_SLIDER_MARGIN_LEFT:
    case ID_SLIDER_MARGIN_TOP:
    case ID_SLIDER_MARGIN_RIGHT:
    case ID_SLIDER_MARGIN_BOTTOM:
    case ID_SLIDER_SHADOW_X:
    case ID_SLIDER_SHADOW_Y:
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
