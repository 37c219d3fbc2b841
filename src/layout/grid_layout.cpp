// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/grid_layout.h"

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

void placeGridCell(Cell& c, const QRect& r) {
    c.place({r.x(), r.y(), r.x() + r.width(), r.y() + r.height()});
}

} // namespace

void layoutGrid(CollageDocument& d, LayoutMode mode, LayoutContext& ctx) {
    // Rows or columns below 1 never reach a layout from the user interface; treat them as 1.
    d.rows = std::max(d.rows, 1);
    d.cols = std::max(d.cols, 1);
    const IntRect area = d.contentArea();
    const size_t n = static_cast<size_t>(d.rows) * static_cast<size_t>(d.cols);
    auto rectOf = [&](size_t i) {
        return gridCellRect(area, d.rows, d.cols, d.spacingX, d.spacingY, int(i));
    };

    switch (mode) {
    case LayoutMode::New:
        if (!d.gridCells.empty()) {
            // Rows or columns changed while another style was shown: the list follows first.
            if (d.gridCells.size() != n) layoutGrid(d, LayoutMode::Count, ctx);
            assignPendingPhotos(d, CollageStyle::Grid, ctx);
            layoutGrid(d, LayoutMode::Resize, ctx);
            return;
        }
        d.gridArea = area;
        for (size_t i = 0; i < n; ++i) {
            Cell c;
            c.cropToCell = true;
            c.index = static_cast<int>(i);
            placeGridCell(c, rectOf(i));
            d.gridCells.push_back(std::move(c));
        }
        assignPendingPhotos(d, CollageStyle::Grid, ctx);
        break;

    case LayoutMode::Resize:
        for (size_t i = 0; i < d.gridCells.size(); ++i)
            placeGridCell(d.gridCells[i], rectOf(i));
        rescaleTextItems(d);
        break;

    case LayoutMode::Count:
        d.gridCells.resize(n);
        for (size_t i = 0; i < n; ++i) {
            Cell& c = d.gridCells[i];
            c.cropToCell = true;
            placeGridCell(c, rectOf(i));
            c.index = static_cast<int>(i);
            c.refit(ctx.draw);
        }
        break;

    case LayoutMode::Shape:
        break;
    }
}

} // namespace tessaly
