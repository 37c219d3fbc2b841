#include "editing/overlay_geometry.h"

#include "model/draw_context.h"

#include <cmath>
#include <cstdlib>

namespace tessaly {

HandleBoxes handleBoxes(const IntRect& r) {
    const int L = r.left, T = r.top, R = r.right, B = r.bottom;
    const int mx = L + (R - L - 5) / 2;
    const int my = T + (B - T - 5) / 2;
    const int cx = L + (R - L - 10) / 2;
    const int cy = T + (B - T - 10) / 2;
    HandleBoxes h;
    h[1] = QRect(L, T, 5, 5);
    h[2] = QRect(mx, T, 5, 5);
    h[3] = QRect(R - 5, T, 5, 5);
    h[4] = QRect(R - 5, my, 5, 5);
    h[5] = QRect(R - 5, B - 5, 5, 5);
    h[6] = QRect(mx, B - 5, 5, 5);
    h[7] = QRect(L, B - 5, 5, 5);
    h[8] = QRect(L, my, 5, 5);
    h[9] = QRect(cx, cy, 10, 10);
    h[10] = QRect(cx, cy - 20, 10, 10);
    return h;
}

QPointF centreOf(const IntRect& r) {
    return QPointF((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
}

QPoint wholeCentreOf(const IntRect& r) {
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

QTransform TurnedFrame::transform() const {
    return rotateAbout(QTransform(), degrees, centre.x(), centre.y());
}

bool TurnedFrame::contains(const QRect& box, QPoint p) const {
    bool invertible = false;
    const QPointF q = transform().inverted(&invertible).map(QPointF(p));
    if (!invertible) return false;
    return q.x() >= box.left() && q.x() < box.left() + box.width() && q.y() >= box.top() &&
           q.y() < box.top() + box.height();
}

int TurnedFrame::hitTest(const HandleBoxes& boxes, int count, QPoint p) const {
    for (int i = 1; i <= count && i < int(boxes.size()); ++i)
        if (contains(boxes[i], p)) return i;
    return 0;
}

double angleAbout(QPoint centre, QPoint p) {
    return std::atan2(double(centre.y() - p.y()), double(p.x() - centre.x())) * 180.0 / kPi;
}

double committedAngle(double stored, double delta) {
    if (stored >= 360) stored -= 360;
    if (stored <= -360) stored += 360;
    return stored + delta;
}

QSize followAspect(const IntRect& r, bool byWidth, int change, QSize picture) {
    const bool aspect = picture.width() > 0 && picture.height() > 0;
    if (byWidth) {
        const int w = r.width() + change;
        const int h = aspect ? int(double(picture.height()) / picture.width() * w) : r.height();
        return QSize(w, h);
    }
    const int h = r.height() + change;
    const int w = aspect ? int(double(picture.width()) / picture.height() * h) : r.width();
    return QSize(w, h);
}

std::optional<IntRect> resizedAboutCentre(const IntRect& r, QSize size, int minimum) {
    if (size.width() < minimum || size.height() < minimum) return std::nullopt;
    const QPoint c = wholeCentreOf(r);
    IntRect out;
    out.left = c.x() - size.width() / 2;
    out.top = c.y() - size.height() / 2;
    out.right = out.left + size.width();
    out.bottom = out.top + size.height();
    return out;
}

bool CellBinding::bind(const CollageDocument& d, int cell) {
    index = cell;
    style = d.style;
    if (!in(d)) index = -1;
    return index >= 0;
}

const CImgRect* CellBinding::in(const CollageDocument& d) const {
    if (index < 0 || d.style != style) return nullptr;
    const CellList* cells = d.currentCells();
    if (!cells || index >= int(cells->size())) return nullptr;
    return &(*cells)[size_t(index)];
}

CImgRect* CellBinding::in(CollageDocument& d) const {
    return const_cast<CImgRect*>(in(static_cast<const CollageDocument&>(d)));
}

} // namespace tessaly
