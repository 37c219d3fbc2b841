// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/overlay_geometry.h"

#include "model/draw_context.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tessaly {

// Corner handles sit flush inside the frame's corners and edge handles are centred on their edges.
// The 10-pixel middle box is centred too: in a frame 100 wide starting at 0, it starts at x 45.
// The knob lies above the top edge.
HandleBoxes handleBoxes(const IntRect& r) {
    const int L = r.left, T = r.top, R = r.right, B = r.bottom, s = kHandleSide;
    const int mx = L + (R - L - s) / 2;
    const int my = T + (B - T - s) / 2;
    const int cx = L + (R - L - 10) / 2;
    const int cy = T + (B - T - 10) / 2;
    HandleBoxes h;
    h[Handle::TopLeft] = QRect(L, T, s, s);
    h[Handle::Top] = QRect(mx, T, s, s);
    h[Handle::TopRight] = QRect(R - s, T, s, s);
    h[Handle::Right] = QRect(R - s, my, s, s);
    h[Handle::BottomRight] = QRect(R - s, B - s, s, s);
    h[Handle::Bottom] = QRect(mx, B - s, s, s);
    h[Handle::BottomLeft] = QRect(L, B - s, s, s);
    h[Handle::Left] = QRect(L, my, s, s);
    h[Handle::Middle] = QRect(cx, cy, 10, 10);
    h[Handle::Knob] = rotateKnob(r);
    return h;
}

// The knob's area grows by kKnobReach on every side. Other boxes are widened to at least
// kHandleHitSide, an odd difference rounding up, and are never shrunk. For example, a difference
// of 5 gives gx 3, one more than that side.
QRect hitArea(const QRect& box, bool knob) {
    if (knob) return box.adjusted(-kKnobReach, -kKnobReach, kKnobReach, kKnobReach);
    const int gx = std::max(0, (kHandleHitSide - box.width() + 1) / 2);
    const int gy = std::max(0, (kHandleHitSide - box.height() + 1) / 2);
    return box.adjusted(-gx, -gy, gx, gy);
}

QRect rotateKnob(const IntRect& r) {
    // The box top is kRotateStem + 5 above the frame, so the 10-pixel knob's centre sits exactly
    // kRotateStem above the top edge.
    return QRect(r.left + (r.right - r.left - 10) / 2, r.top - kRotateStem - 5, 10, 10);
}

QPointF centreOf(const IntRect& r) {
    // Exact halves here, while wholeCentreOf divides integers: edges 0 and 5 give 2.5 here and 2
    // there.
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
    // The point is taken back into the frame's unturned axes and tested against the half-open box;
    // a transform that cannot be inverted hits nothing.
    const QPointF q = transform().inverted(&invertible).map(QPointF(p));
    if (!invertible) return false;
    return q.x() >= box.left() && q.x() < box.left() + box.width() && q.y() >= box.top() &&
           q.y() < box.top() + box.height();
}

Handle TurnedFrame::hitTest(const HandleBoxes& boxes, bool middle, bool knob, QPoint p) const {
    // Test order sets priority where areas overlap: resize handles first, then the middle, then
    // the knob.
    for (const Handle h : kResizeHandles)
        if (contains(hitArea(boxes[h]), p)) return h;
    if (middle && contains(hitArea(boxes[Handle::Middle]), p)) return Handle::Middle;
    if (knob && contains(hitArea(boxes[Handle::Knob], true), p)) return Handle::Knob;
    return Handle::None;
}

HandleBoxes TurnedFrame::reachable(HandleBoxes boxes, const QRect& visible) const {
    // An empty visible area or a transform that cannot be inverted leaves every box where it is.
    if (visible.isEmpty()) return boxes;
    const QTransform t = transform();
    bool invertible = false;
    const QTransform back = t.inverted(&invertible);
    if (!invertible) return boxes;
    const auto shows = [&](const QRect& b) { return visible.contains(t.map(QRectF(b).center()).toPoint()); };
    // A knob with no room above the box goes below it, on the same stem.
    if (QRect& knob = boxes[Handle::Knob]; !shows(knob)) {
        // Moving by twice the distance from the knob's centre to the frame's centre mirrors it to
        // the same distance below.
        const QRect below =
            knob.translated(0, int(std::lround(2 * (centre.y() - QRectF(knob).center().y()))));
        if (shows(below)) knob = below;
    }
    // Index 0 (None) is skipped. Every other box whose turned centre falls closer than half its
    // size plus one pixel to the visible edge is clamped inside. The shift is mapped back to
    // unturned axes and rounded.
    for (size_t i = 1; i < boxes.boxes.size(); ++i) {
        QRect& b = boxes.boxes[i];
        const QPointF c = t.map(QRectF(b).center());
        const double hx = b.width() / 2.0 + 1, hy = b.height() / 2.0 + 1;
        const QPointF inside(std::clamp(c.x(), visible.left() + hx, visible.left() + visible.width() - hx),
                             std::clamp(c.y(), visible.top() + hy, visible.top() + visible.height() - hy));
        if (inside == c) continue;
        const QPointF moved = back.map(inside) - QRectF(b).center();
        b.translate(int(std::lround(moved.x())), int(std::lround(moved.y())));
    }
    return boxes;
}

// Directions are in degrees with y pointing up. The turn is press minus current, wrapped into -180
// to 180. With snap, the total angle rounds to a multiple of 15: base 10 and raw turn 22 give 32,
// which rounds to 30, so the turn is 20.
double rotateTurn(QPointF centre, QPoint press, QPoint p, double base, bool snap) {
    const auto direction = [&](QPoint q) {
        return std::atan2(centre.y() - q.y(), q.x() - centre.x()) * 180.0 / kPi;
    };
    double turn = std::remainder(direction(press) - direction(p), 360.0);
    if (snap) turn = std::round((base + turn) / 15.0) * 15.0 - base;
    return turn;
}

int shownDegrees(double degrees) {
    // The angle is rounded, then wrapped into 0 to 359: -30.4 shows 330, and 725 shows 5.
    const int whole = int(std::lround(degrees)) % 360;
    return whole < 0 ? whole + 360 : whole;
}

void paintRotateHandle(QPainter& g, const IntRect& r, const QRect& knobBox, const QColor& color) {
    const QRectF knob(knobBox);
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    QPen stem(color, 1);
    stem.setCosmetic(true);
    g.setPen(stem);
    // From the middle of the nearer edge: a knob kept on the visible canvas leans towards it.
    const double edge = knob.center().y() > (r.top + r.bottom) / 2.0 ? r.bottom : r.top;
    g.drawLine(QPointF((r.left + r.right) / 2.0, edge), knob.center());
    g.setPen(Qt::NoPen);
    g.setBrush(color);
    g.drawEllipse(knob);
    g.restore();
}

void paintTurnLabel(QPainter& g, QPoint pointer, double degrees, const QColor& color) {
    const QString text = QStringLiteral("%1\u00B0").arg(shownDegrees(degrees));
    g.save();
    const QFontMetrics m(g.font());
    const QRect box = m.boundingRect(text).adjusted(-4, -2, 4, 2);
    // The label's top left is placed 16 right of and 20 below the pointer.
    const QRect at = box.translated(pointer + QPoint(16, 20) - box.topLeft());
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0, 0, 0, 170));
    g.drawRect(at);
    g.setPen(color);
    g.drawText(at, Qt::AlignCenter, text);
    g.restore();
}

double angleAbout(QPoint centre, QPoint p) {
    return std::atan2(double(centre.y() - p.y()), double(p.x() - centre.x())) * 180.0 / kPi;
}

double committedAngle(double stored, double delta) {
    // At most one whole turn is removed from the stored angle before adding the delta: 370 and 5
    // give 15, while 730 would stay above 360.
    if (stored >= 360) stored -= 360;
    if (stored <= -360) stored += 360;
    return stored + delta;
}

QSize followAspect(const IntRect& r, bool byWidth, int change, QSize picture) {
    const bool aspect = picture.width() > 0 && picture.height() > 0;
    if (byWidth) {
        const int w = r.width() + change;
        // The other side is the changed side times the picture's ratio, truncated. For example,
        // byWidth on 100 x 50 with change 20 and a 400 x 300 picture gives 120 x 90. Without a
        // usable picture size, the other side stays.
        const int h = aspect ? int(double(picture.height()) / picture.width() * w) : r.height();
        return QSize(w, h);
    }
    const int h = r.height() + change;
    const int w = aspect ? int(double(picture.width()) / picture.height() * h) : r.width();
    return QSize(w, h);
}

std::optional<IntRect> resizedAboutCentre(const IntRect& r, QSize size, int minimum) {
    // Either side below minimum gives nothing. On an odd size the extra pixel goes right or down:
    // width 11 about x 50 spans 45 to 56.
    if (size.width() < minimum || size.height() < minimum) return std::nullopt;
    const QPoint c = wholeCentreOf(r);
    IntRect out;
    out.left = c.x() - size.width() / 2;
    out.top = c.y() - size.height() / 2;
    out.right = out.left + size.width();
    out.bottom = out.top + size.height();
    return out;
}

// Returns the scale about the picture's centre that the turned picture needs to contain all four
// cell corners. Each corner is projected on the picture's axes and needs 2|u|/w and 2|v|/h, so an
// unturned cell equal to the picture gives 1. A picture with no size gives 1.
double coverScale(const IntRect& picture, const QRectF& cell, double degrees) {
    const double w = picture.width();
    const double h = picture.height();
    if (w <= 0 || h <= 0) return 1;
    const QPointF c = centreOf(picture);
    // Each corner of the cell in the picture's own turned axes must lie within its half sides.
    const double a = degrees * kPi / 180;
    const double cs = std::cos(a);
    const double sn = std::sin(a);
    double need = 0;
    for (const QPointF& q : {cell.topLeft(), cell.topRight(), cell.bottomLeft(), cell.bottomRight()}) {
        const double dx = q.x() - c.x();
        const double dy = q.y() - c.y();
        const double u = dx * cs + dy * sn;
        const double v = -dx * sn + dy * cs;
        need = std::max({need, 2 * std::abs(u) / w, 2 * std::abs(v) / h});
    }
    return need;
}

IntRect grownToCover(const IntRect& picture, double scale) {
    // A scale of 1 or less, or NaN, leaves the picture as it is.
    if (!(scale > 1)) return picture;
    // Even growth on each axis keeps the centre, about which the turn is measured, in place.
    const auto grow = [&](int side) {
        // A side of 100 at scale 1.1 needs 10 more, plus 4, which is 14, so 7 is added on each
        // side.
        const int more = int(std::ceil(side * (scale - 1))) + 4;
        return (more + 1) / 2;
    };
    const int gx = grow(picture.width());
    const int gy = grow(picture.height());
    return {picture.left - gx, picture.top - gy, picture.right + gx, picture.bottom + gy};
}

bool CellBinding::bind(const CollageDocument& d, int cell) {
    index = cell;
    // The style is kept so that a later change of style makes the binding yield no cell.
    style = d.style;
    if (!in(d)) index = -1;
    return index >= 0;
}

const Cell* CellBinding::in(const CollageDocument& d) const {
    // No cell when unbound, when the style has changed, when there is no current list, or when the
    // index is past its end.
    if (index < 0 || d.style != style) return nullptr;
    const CellList* cells = d.currentCells();
    if (!cells || index >= int(cells->size())) return nullptr;
    return &(*cells)[size_t(index)];
}

} // namespace tessaly
