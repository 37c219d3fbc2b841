// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_ids.h"
#include "ribbon/ribbon.h"
#include "shell/view.h"
#include "shell/view_commands.h"

namespace tessaly {

// Highlights Grid, then reads rows and columns before the style check. Each readNumberEdit writes
// its clamped value back, so the edits are tidied even when the press changes nothing else.
void ViewCommands::gridButton() {
    showStyleButtons(ID_BUTTON_GRID);
    const int rows = readNumberEdit(ID_EDIT_ROW);
    const int cols = readNumberEdit(ID_EDIT_COL);
    // Grid is entered only from another style, so pressing Grid again keeps the current cells.
    // Size changes go through rowsColsChanged instead.
    if (session().document().style != CollageStyle::Grid)
        session().enterGrid(rows, cols, readNumberEdit(ID_EDIT_GRID_SPACE));
    view.refreshStatus();
}

// Either edit re-reads both because setGridSize takes the pair. For example, typing 3 rows while
// the columns edit shows 4 calls setGridSize(3, 4). The status then shows 12 photos, since
// statusSummary counts rows * cols.
void ViewCommands::rowsColsChanged() {
    const int rows = readNumberEdit(ID_EDIT_ROW);
    const int cols = readNumberEdit(ID_EDIT_COL);
    session().setGridSize(rows, cols);
    view.refreshStatus();
}

// Follows the Grid pattern: the count is always read and written back, but enterClassic runs only
// when the style is not already Classic.
void ViewCommands::classicButton() {
    showStyleButtons(ID_BUTTON_CLASSIC);
    const int n = readNumberEdit(ID_EDIT_CLASSIC_NUM);
    if (session().document().style != CollageStyle::Classic)
        session().enterClassic(n, readNumberEdit(ID_EDIT_CLASSIC_SPACE));
    view.refreshStatus();
}

void ViewCommands::classicNumChanged() {
    session().setClassicCount(readNumberEdit(ID_EDIT_CLASSIC_NUM));
    view.refreshStatus();
}

// Unlike Grid, Classic and Fit, there is no style check here: enterFree runs on every press.
void ViewCommands::freeButton() {
    showStyleButtons(ID_BUTTON_FREE);
    session().enterFree(readNumberEdit(ID_EDIT_FREE_NUM));
    view.refreshStatus();
}

// This handler does not refresh the status line itself. The lambda bound to ID_EDIT_FREE_NUM
// refreshes it after this call.
void ViewCommands::freeNumChanged() {
    session().setFreeCount(readNumberEdit(ID_EDIT_FREE_NUM));
}

// The crop value is applied on every press, even when Fit is already active. The count and spacing
// are read only when entering Fit from another style.
void ViewCommands::fitButton() {
    showStyleButtons(ID_BUTTON_FIT);
    session().setFitCrop(readNumberEdit(ID_EDIT_FIT_CROP));
    if (session().document().style != CollageStyle::Fit)
        session().enterFit(readNumberEdit(ID_EDIT_FIT_NUM), readNumberEdit(ID_EDIT_FIT_SPACE));
    view.refreshStatus();
}

// `id` only chooses which button is highlighted. `circular` picks Circular when true and Heart
// when false. The count comes from the Free edit for both shapes.
void ViewCommands::shapeButton(int id, bool circular) {
    showStyleButtons(id);
    session().setShape(circular ? FreeShape::Circular : FreeShape::Heart, readNumberEdit(ID_EDIT_FREE_NUM));
    view.refreshStatus();
}

// Shared by the Grid, Classic and Fit spacing edits; `id` says which edit to read. There is no
// status refresh because spacing is not part of StatusSummary.
void ViewCommands::spacingChanged(int id) {
    session().setSpacing(readNumberEdit(id));
}

// Each entry pairs an action with an enable predicate. The style buttons get no predicate, while
// each style's edits are tied to the predicate of their own style.
void ViewCommands::bindStyle(CommandTable& t) {
    // The predicates capture `this` and read the document each time they are evaluated, so they
    // follow style changes made after binding.
    auto isGrid = [this] { return session().document().style == CollageStyle::Grid; };
    auto isClassic = [this] { return session().document().style == CollageStyle::Classic; };
    auto isFree = [this] { return session().document().style == CollageStyle::Free; };
    auto isFit = [this] { return session().document().style == CollageStyle::Fit; };
    auto hasStyle = [this] { return session().document().style != CollageStyle::None; };
    // The shape buttons depend on free cells existing, not on the current style.
    auto hasFreeCells = [this] { return !session().document().freeCells.empty(); };

    t.add(ID_BUTTON_GRID, {[this] { gridButton(); }, {}, {}});
    t.add(ID_EDIT_ROW, {[this] { rowsColsChanged(); }, isGrid, {}});
    t.add(ID_EDIT_COL, {[this] { rowsColsChanged(); }, isGrid, {}});
    t.add(ID_EDIT_GRID_SPACE, {[this] { spacingChanged(ID_EDIT_GRID_SPACE); }, isGrid, {}});
    t.add(ID_BUTTON_CLASSIC, {[this] { classicButton(); }, {}, {}});
    t.add(ID_EDIT_CLASSIC_NUM, {[this] { classicNumChanged(); }, isClassic, {}});
    t.add(ID_EDIT_CLASSIC_SPACE, {[this] { spacingChanged(ID_EDIT_CLASSIC_SPACE); }, isClassic, {}});
    t.add(ID_BUTTON_FREE, {[this] { freeButton(); }, {}, {}});
    t.add(ID_EDIT_FREE_NUM, {[this] {
                                 freeNumChanged();
                                 view.refreshStatus();
                             },
                             isFree,
                             {}});
    t.add(ID_BUTTON_FIT, {[this] { fitButton(); }, {}, {}});
    t.add(ID_EDIT_FIT_NUM, {[this] {
                                session().setFitCount(readNumberEdit(ID_EDIT_FIT_NUM));
                                view.refreshStatus();
                            },
                            isFit,
                            {}});
    t.add(ID_EDIT_FIT_SPACE, {[this] { spacingChanged(ID_EDIT_FIT_SPACE); }, isFit, {}});
    t.add(ID_EDIT_FIT_CROP, {[this] { session().setFitCrop(readNumberEdit(ID_EDIT_FIT_CROP)); }, isFit, {}});
    // Both shape buttons share shapeButton; the bool chooses Circular for this one and Heart for
    // the next.
    t.add(ID_BUTTON_CIRCULAR, {[this] { shapeButton(ID_BUTTON_CIRCULAR, true); }, hasFreeCells, {}});
    t.add(ID_BUTTON_HEART, {[this] { shapeButton(ID_BUTTON_HEART, false); }, hasFreeCells, {}});
    t.add(ID_BUTTON_FILL, {[this] {
                               // The library's paths as they stand now: a load still running
                               // adds to the library, not to this Fill.
                               const QStringList paths = services.libraryPaths();
                               // Fill is one user-level change: once the session keeps a
                               // history, this call is recorded as one entry.
                               services.withProgress([&](const std::function<void(int)>& progress) {
                                   // With the default withProgress set up in the ViewCommands
                                   // constructor, `progress` is an empty std::function.
                                   session().fill(paths, progress);
                               });
                           },
                           hasStyle,
                           {}});
    // Shuffle, like Fill, needs some style in force; CollageStyle::None disables both.
    t.add(ID_BUTTON_SHUFFLE, {[this] { session().shuffle(); }, hasStyle, {}});
}

} // namespace tessaly
