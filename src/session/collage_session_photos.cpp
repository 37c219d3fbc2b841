// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/collage_session.h"

#include <algorithm>
#include <cmath>

namespace tessaly {

// Up to 20 photos keep a 5-column by 4-row grid; above that the grid is near square, with both
// sides capped at 100. For 30 photos the result is ceil(sqrt 30) = 6 columns and ceil(30 / 6) = 5
// rows.
QSize gridSizeForPhotos(int count) {
    if (count <= 20) return {5, 4};
    const int n = std::min(count, 100 * 100);
    const int cols = std::min(100, int(std::ceil(std::sqrt(double(n)))));
    const int rows = std::min(100, (n + cols - 1) / cols);
    return {cols, rows};
}

void CollageSession::placePhotos(const QStringList& paths, const std::vector<QImage>& images) {
    const QSize grid = gridSizeForPhotos(int(paths.size()));
    // setGridSize takes rows first, so the height of the result is passed before its width.
    setGridSize(grid.height(), grid.width());
    hideOverlays(true, true);
    clearSelection();
    const CellDrawContext ctx = drawContext();
    // Only as many cells are filled as there are paths, images and grid cells, whichever is
    // fewest; the rest are left out.
    const int n = std::min<int>(int(paths.size()), int(std::min(images.size(), doc.gridCells.size())));
    for (int i = 0; i < n; ++i) {
        Cell& c = doc.gridCells[i];
        c.pictureRotation = 0;
        c.assignPhoto(paths[i], images[i], images[i].width(), images[i].height(), ctx);
    }
    requestRepaint();
    emit documentChanged();
}

bool CollageSession::swapPhotos(int source, int target) {
    CellList* cells = doc.currentCells();
    const int n = cells ? int(cells->size()) : 0;
    if (source == target || source < 0 || target < 0 || source >= n || target >= n) return false;
    Cell& from = (*cells)[source];
    Cell& to = (*cells)[target];
    if (doc.style != CollageStyle::Free) from.pictureRotation = to.pictureRotation = 0;
    const CellDrawContext ctx = drawContext();
    // from and to are references into the same list, so the target is copied before it is
    // overwritten; an empty target turns the swap into a move and leaves the source cleared.
    const Cell was = to;
    to.assignPhoto(from.path, from.image, from.imageWidth, from.imageHeight, ctx);
    if (was.hasPhoto())
        from.assignPhoto(was.path, was.image, was.imageWidth, was.imageHeight, ctx);
    else
        from.clearPhoto();
    hideOverlays(true, true);
    followPhotos();
    requestRepaint();
    return true;
}

} // namespace tessaly
