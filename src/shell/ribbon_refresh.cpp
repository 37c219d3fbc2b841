// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/page_size.h"
#include "commands/command_ids.h"
#include "ribbon/ribbon.h"
#include "shell/view.h"
#include "shell/view_commands.h"

namespace tessaly {

// Writes the current document's settings into the ribbon controls, then fits the canvas, may
// resize the session to it, and refreshes the status line.
void ViewCommands::showDocument() {
    const CollageDocument& d = session().document();
    // The numeric fields are edits, so each value is written as its decimal text.
    auto number = [this](int id, int value) { ribbon.setText(id, QString::number(value)); };
    switch (d.style) {
    case CollageStyle::Grid:
        showStyleButtons(ID_BUTTON_GRID);
        number(ID_EDIT_ROW, d.rows);
        number(ID_EDIT_COL, d.cols);
        number(ID_EDIT_GRID_SPACE, d.spacingX);
        break;
    case CollageStyle::Classic:
        showStyleButtons(ID_BUTTON_CLASSIC);
        number(ID_EDIT_CLASSIC_NUM, d.photoCount);
        number(ID_EDIT_CLASSIC_SPACE, d.spacingX);
        break;
    case CollageStyle::Free:
        // Free style picks its highlighted button from the shape flags: heart wins over circular,
        // and with neither set the plain Free button is shown.
        showStyleButtons(d.heartShape      ? ID_BUTTON_HEART
                         : d.circularShape ? ID_BUTTON_CIRCULAR
                                           : ID_BUTTON_FREE);
        number(ID_EDIT_FREE_NUM, d.photoCount);
        break;
    case CollageStyle::Fit:
        showStyleButtons(ID_BUTTON_FIT);
        number(ID_EDIT_FIT_NUM, d.photoCount);
        number(ID_EDIT_FIT_SPACE, d.spacingX);
        break;
    default:
        // An unknown style passes 0 in place of a button id.
        showStyleButtons(0);
        break;
    }

    // A preset outside 0..kPresetCount-1 leaves the combo where it was instead of selecting a row
    // that does not exist; the width and height fields are still shown.
    if (d.pagePreset >= 0 && d.pagePreset < kPresetCount)
        ribbon.setCurrentIndex(ID_COMBO_PAGE_SIZE, d.pagePreset);
    showPageSize();
    view.transparentChecked = d.transparent != 0;
    ribbon.setColor(ID_BUTTON_PAGE_COLOR, QColor::fromRgba(d.backgroundColor));
    ribbon.setPosition(ID_SLIDER_MARGIN_LEFT, d.marginLeft);
    ribbon.setPosition(ID_SLIDER_MARGIN_TOP, d.marginTop);
    ribbon.setPosition(ID_SLIDER_MARGIN_RIGHT, d.marginRight);
    ribbon.setPosition(ID_SLIDER_MARGIN_BOTTOM, d.marginBottom);

    number(ID_EDIT_FIT_CROP, d.fitCrop);
    number(ID_EDIT_BORDER_WIDTH, d.borderWidth);
    ribbon.setColor(ID_BUTTON_BORDER_COLOR, QColor::fromRgba(d.borderColor));
    ribbon.setPosition(ID_SLIDER_SHADOW_X, d.shadowOffsetX);
    ribbon.setPosition(ID_SLIDER_SHADOW_Y, d.shadowOffsetY);
    ribbon.setColor(ID_BUTTON_SHADOW_COLOR, QColor::fromRgba(d.shadowColor));

    // The window shows the page's shape; when that leaves the canvas window as large as it
    // was, the layouts still follow the window's size.
    view.fitCanvas();
    const QSize shown = view.fittedCanvasSize();
    // Only a non-empty fitted size that differs from the stored client size resizes the session; a
    // 0×0 result, for example, counts as empty and is skipped.
    if (!shown.isEmpty() && shown != QSize(d.clientWidth, d.clientHeight))
        session().resize(shown.width(), shown.height());
    view.refreshStatus();
}

} // namespace tessaly
