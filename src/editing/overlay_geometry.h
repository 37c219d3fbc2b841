#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QTransform>

#include <array>
#include <optional>

#include "model/collage_document.h"
#include "model/geometry.h"

namespace tessaly {

// Handle boxes around a rectangle as the adjusters number them (index 0 unused): 1..8 the
// corners and edge middles clockwise from the top-left, 5 x 5; 9 the 10 x 10 box in the middle;
// 10 the 10 x 10 box 20 pixels above the middle one.
using HandleBoxes = std::array<QRect, 11>;
HandleBoxes handleBoxes(const IntRect& r);

// The exact centre of a rectangle, about which its marks are turned.
QPointF centreOf(const IntRect& r);
// The centre with the halves truncated, about which pointer angles are measured.
QPoint wholeCentreOf(const IntRect& r);

// A rectangle turned by `degrees` (clockwise on screen) about `centre`: adjusters draw and
// hit-test their handles in it.
struct TurnedFrame {
    QPointF centre;
    double degrees = 0;

    // Frame coordinates to canvas coordinates.
    QTransform transform() const;
    // Whether a canvas point lies inside `box` as turned.
    bool contains(const QRect& box, QPoint p) const;
    // The first of handles 1..count whose turned box holds the point, or 0.
    int hitTest(const HandleBoxes& boxes, int count, QPoint p) const;
};

// Angle of `p` about `centre` in degrees, counter-clockwise from three o'clock.
double angleAbout(QPoint centre, QPoint p);
// A stored rotation brought back within one turn, then the gesture's delta added to it.
double committedAngle(double stored, double delta);

// A size changed by `change` in width (`byWidth`) or height, the other side following the
// picture's aspect; with no picture the side changes alone.
QSize followAspect(const IntRect& r, bool byWidth, int change, QSize picture);
// The rectangle of `size` about the same centre (halves truncated), or nothing when either side
// would fall below `minimum`.
std::optional<IntRect> resizedAboutCentre(const IntRect& r, QSize size, int minimum);

// A cell of the current style held by its index. It holds only while the style is the one it
// was bound in and the index lies inside the list: lists change under an open overlay (undo, a
// layout, a merge) and a stale index must never reach a cell.
struct CellBinding {
    int index = -1;
    CollageStyle style = CollageStyle::None;

    bool bind(const CollageDocument& d, int cell);
    void reset() { index = -1; }
    const CImgRect* in(const CollageDocument& d) const;
    CImgRect* in(CollageDocument& d) const;
};

} // namespace tessaly
