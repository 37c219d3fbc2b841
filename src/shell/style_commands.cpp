#include "shell/command_ids.h"
#include "shell/ribbon.h"
#include "shell/view.h"
#include "shell/view_commands.h"

namespace tessaly {

void ViewCommands::enterCountedStyle(CollageStyle s, int count) {
    Canvas& c = canvas();
    switchTo(s);
    c.rows = c.cols = -1;
    c.photoCount = count;
    if (s == CollageStyle::Classic)
        c.layoutClassic(LayoutMode::New);
    else
        c.layoutFree(LayoutMode::New);
}

void ViewCommands::gridButton() {
    Canvas& c = canvas();
    showStyleButtons(ID_BUTTON_GRID);
    const int rows = readNumberEdit(ID_EDIT_ROW);
    const int cols = readNumberEdit(ID_EDIT_COL);
    if (c.style != CollageStyle::Grid) {
        c.spacingX = c.spacingY = readNumberEdit(ID_EDIT_GRID_SPACE);
        switchTo(CollageStyle::Grid);
        c.photoCount = -1;
        c.rows = rows;
        c.cols = cols;
        c.layoutGrid(LayoutMode::New);
    }
    view.refreshStatus();
}

void ViewCommands::rowsColsChanged() {
    Canvas& c = canvas();
    const int rows = readNumberEdit(ID_EDIT_ROW);
    const int cols = readNumberEdit(ID_EDIT_COL);
    if (c.style != CollageStyle::Grid) {
        switchTo(CollageStyle::Grid);
        c.photoCount = -1;
        c.rows = rows;
        c.cols = cols;
        c.layoutGrid(LayoutMode::New);
    } else if (rows != c.rows || cols != c.cols) {
        c.rows = rows;
        c.cols = cols;
        c.layoutGrid(LayoutMode::Count);
    }
    view.refreshStatus();
}

void ViewCommands::classicButton() {
    Canvas& c = canvas();
    showStyleButtons(ID_BUTTON_CLASSIC);
    const int n = readNumberEdit(ID_EDIT_CLASSIC_NUM);
    if (c.style != CollageStyle::Classic) {
        c.spacingX = c.spacingY = readNumberEdit(ID_EDIT_CLASSIC_SPACE);
        enterCountedStyle(CollageStyle::Classic, n);
    }
    view.refreshStatus();
}

void ViewCommands::classicNumChanged() {
    Canvas& c = canvas();
    const int n = readNumberEdit(ID_EDIT_CLASSIC_NUM);
    if (c.style != CollageStyle::Classic) {
        enterCountedStyle(CollageStyle::Classic, n);
    } else if (n != c.photoCount) {
        c.photoCount = n;
        c.layoutClassic(LayoutMode::Count);
    }
    view.refreshStatus();
}

void ViewCommands::freeButton() {
    Canvas& c = canvas();
    showStyleButtons(ID_BUTTON_FREE);
    const int n = readNumberEdit(ID_EDIT_FREE_NUM);
    const bool shaped = c.circularShape || c.heartShape;
    if (c.style != CollageStyle::Free) c.photoCount = n;
    if (shaped) {
        // Leaving a shape scatters the cells again.
        c.circularShape = c.heartShape = 0;
        c.scatterFree();
    }
    if (c.style != CollageStyle::Free) enterCountedStyle(CollageStyle::Free, n);
    view.refreshStatus();
}

void ViewCommands::freeNumChanged() {
    Canvas& c = canvas();
    const int n = readNumberEdit(ID_EDIT_FREE_NUM);
    if (c.style != CollageStyle::Free) {
        enterCountedStyle(CollageStyle::Free, n);
    } else if (n != c.photoCount) {
        c.photoCount = n;
        c.layoutFree(LayoutMode::Count);
    } else if (c.circularShape || c.heartShape) {
        c.layoutFree(LayoutMode::Shape);
    }
}

void ViewCommands::shapeButton(int id, bool circular) {
    Canvas& c = canvas();
    showStyleButtons(id);
    int& flag = circular ? c.circularShape : c.heartShape;
    int& other = circular ? c.heartShape : c.circularShape;
    if (!flag) {
        other = 0;
        flag = 1;
        freeNumChanged();
    }
    view.refreshStatus();
}

void ViewCommands::spacingChanged(int id) {
    Canvas& c = canvas();
    const int value = readNumberEdit(id);
    c.spacingX = c.spacingY = value;
    c.refillPending = 1;
    c.hideOverlays(true, true);
    c.relayout(LayoutMode::Resize);
}

void ViewCommands::bindStyle(CommandTable& t) {
    auto isGrid = [this] { return canvas().style == CollageStyle::Grid; };
    auto isClassic = [this] { return canvas().style == CollageStyle::Classic; };
    auto isFree = [this] { return canvas().style == CollageStyle::Free; };
    auto hasStyle = [this] { return canvas().style != CollageStyle::None; };
    auto hasFreeCells = [this] { return !canvas().freeCells.empty(); };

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
    t.add(ID_BUTTON_CIRCULAR, {[this] { shapeButton(ID_BUTTON_CIRCULAR, true); }, hasFreeCells, {}});
    t.add(ID_BUTTON_HEART, {[this] { shapeButton(ID_BUTTON_HEART, false); }, hasFreeCells, {}});
    t.add(ID_BUTTON_FILL, {[this] {
                               const QStringList paths = services.libraryPaths();
                               services.busy([&] { canvas().fill(paths); });
                           },
                           hasStyle,
                           {}});
    t.add(ID_BUTTON_SHUFFLE, {[this] { canvas().shuffle(); }, hasStyle, {}});
}

} // namespace tessaly
