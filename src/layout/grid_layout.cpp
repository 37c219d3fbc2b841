#include "layout/grid_layout.h"

#include "session/canvas.h"

#include <algorithm>

namespace tessaly {

QRect gridCellRect(const IntRect& area, int rows, int cols, int spacingX, int spacingY, int i) {
    if (rows <= 0 || cols <= 0) return {};
    // Spacing or margins that leave no room give empty cells, never negative ones.
    const int w = std::max(0, (area.right - (cols + 1) * spacingX - area.left) / cols);
    const int h = std::max(0, (area.bottom - (rows + 1) * spacingY - area.top) / rows);
    const int row = i / cols;
    const int col = i % cols;
    // Spacing wider than the area would push the empty cells off the page: they stay on it.
    const int left =
        std::min(area.left + spacingX + (spacingX + w) * col, std::max(area.left, area.right - w));
    const int top = std::min(area.top + spacingY + (spacingY + h) * row, std::max(area.top, area.bottom - h));
    return QRect(left, top, w, h);
}

namespace {

void placeGridCell(CImgRect& c, const QRect& r) {
    c.place({r.x(), r.y(), r.x() + r.width(), r.y() + r.height()});
}

} // namespace

void Canvas::layoutGrid(LayoutMode mode) {
    // Rows or columns below 1 never reach a layout from the user interface; treat them as 1.
    rows = std::max(rows, 1);
    cols = std::max(cols, 1);
    const IntRect area = contentArea();
    const size_t n = static_cast<size_t>(rows) * static_cast<size_t>(cols);

    switch (mode) {
    case LayoutMode::New:
        if (!gridCells.empty()) {
            // Rows or columns changed while another style was shown: the list follows first.
            if (gridCells.size() != n) layoutGrid(LayoutMode::Count);
            assignPendingPhotos(CollageStyle::Grid);
            layoutGrid(LayoutMode::Resize);
            return;
        }
        gridArea = area;
        for (size_t i = 0; i < n; ++i) {
            auto c = std::make_unique<CImgRect>();
            c->cropToCell = 1;
            c->index = static_cast<int>(i);
            placeGridCell(*c, gridCellRect(area, rows, cols, spacingX, spacingY, static_cast<int>(i)));
            c->renderPicture(drawContext);
            gridCells.push_back(std::move(c));
        }
        assignPendingPhotos(CollageStyle::Grid);
        break;

    case LayoutMode::Resize:
        for (size_t i = 0; i < gridCells.size(); ++i)
            placeGridCell(*gridCells[i],
                          gridCellRect(area, rows, cols, spacingX, spacingY, static_cast<int>(i)));
        finishResize();
        break;

    case LayoutMode::Count:
        hideOverlays(true, true);
        clearSelection();
        while (gridCells.size() < n) {
            auto c = std::make_unique<CImgRect>();
            c->cropToCell = 1;
            gridCells.push_back(std::move(c));
        }
        gridCells.resize(n);
        for (size_t i = 0; i < n; ++i) {
            CImgRect& c = *gridCells[i];
            placeGridCell(c, gridCellRect(area, rows, cols, spacingX, spacingY, static_cast<int>(i)));
            c.index = static_cast<int>(i);
            c.refit(drawContext);
        }
        break;

    case LayoutMode::Shape:
        break;
    }
    emit repaintRequested(QRect());
}

} // namespace tessaly
