// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/page_zoom.h"

#include <algorithm>
#include <cmath>

namespace tessaly {

bool PageZoom::set(double factor) {
    // A NaN or infinite factor is refused outright and the zoom stays as it was.
    if (!std::isfinite(factor)) return false;
    // Near 1 it snaps there, so that stepping in and out comes back to the fitted view exactly.
    double next = std::clamp(factor, kLeast, kMost);
    if (std::abs(next - 1.0) < 1e-6) next = 1.0;
    // A factor that clamps back to the current one reports no change: at 16, zoomIn asks for 20,
    // which clamps back to 16.
    if (next == zoom) return false;
    zoom = next;
    return true;
}

QPoint PageZoom::toCanvas(QPointF drawn) const {
    if (zoom == 1.0) return drawn.toPoint();
    // Away from the fitted view, floor picks the canvas pixel whose drawn square holds the point:
    // 7.9 at zoom 2 gives canvas pixel 3.
    return QPoint(int(std::floor(drawn.x() / zoom)), int(std::floor(drawn.y() / zoom)));
}

QRect PageZoom::toDrawn(const QRect& canvasArea) const {
    if (canvasArea.isEmpty()) return {};
    const int left = int(std::floor(canvasArea.left() * zoom));
    const int top = int(std::floor(canvasArea.top() * zoom));
    // The far edges come from the exclusive end. At zoom 1.5, an area at 1 with width 1 gives
    // floor(1.5) = 1 and ceil(3) = 3, so drawn width 2.
    const int right = int(std::ceil((canvasArea.left() + canvasArea.width()) * zoom));
    const int bottom = int(std::ceil((canvasArea.top() + canvasArea.height()) * zoom));
    return QRect(left, top, right - left, bottom - top);
}

QSize PageZoom::drawnSize(QSize session) const {
    return QSize(int(std::lround(session.width() * zoom)), int(std::lround(session.height() * zoom)));
}

int PageZoom::percentOfPage(int canvasWidth, int pageWidth) const {
    // With no page width only the factor is shown, so 1.25 gives 125.
    if (pageWidth <= 0) return int(std::lround(zoom * 100));
    return int(std::lround(100.0 * zoom * canvasWidth / pageWidth));
}

double PageZoom::actualPixels(int canvasWidth, int pageWidth) {
    if (canvasWidth <= 0 || pageWidth <= 0) return 1.0;
    // A page 4000 wide fitted into a 1000-wide canvas needs a factor of 4. Sizes of zero or less
    // fall back to the fitted view.
    return double(pageWidth) / canvasWidth;
}

} // namespace tessaly
