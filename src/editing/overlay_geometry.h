// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QTransform>

#include <array>
#include <optional>

#include "editing/handle.h"
#include "model/collage_document.h"
#include "model/geometry.h"

namespace tessaly {

// How far above the top edge the rotate knob sits, on its stem.
inline constexpr int kRotateStem = 26;
// The side of a resize handle in logical pixels (the painter scales it for the screen), and
// the least side of the area that takes a press on it.
inline constexpr int kHandleSide = 8;
inline constexpr int kHandleHitSide = 12;
// The knob's hit area reaches this far around its drawn box, so a hand need not be exact.
inline constexpr int kKnobReach = 4;

// Handle boxes around a rectangle: the resize handles 8 x 8 inside its corners and edge
// middles, the 10 x 10 middle square, and the 10 x 10 rotate knob on its stem above the middle
// of the top edge.
HandleBoxes handleBoxes(const IntRect& r);
// The area that takes presses on a handle box: at least kHandleHitSide square (the knob reaches
// kKnobReach further), about the same centre.
QRect hitArea(const QRect& box, bool knob = false);
// The rotate knob of a rectangle (its box 10 above).
QRect rotateKnob(const IntRect& r);

// The canvas pixels the window shows of the collage: handles are kept inside them.
inline QRect visibleCanvas(const CollageDocument& d) {
    return QRect(0, 0, d.clientWidth, d.clientHeight);
}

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
    // The first of the resize handles (then, with `middle`, the middle square; with `knob`, the
    // knob) whose turned hit area holds the point, or none.
    Handle hitTest(const HandleBoxes& boxes, bool middle, bool knob, QPoint p) const;
    // The boxes moved, where their turned centre falls outside `visible` (canvas pixels), to the
    // nearest point inside it, so that every handle can be seen and reached; a knob with no
    // room above the box goes below it first.
    HandleBoxes reachable(HandleBoxes boxes, const QRect& visible) const;
};

// The extra turn, in degrees clockwise, of a rotate gesture: the pointer's direction from
// `centre` now against its direction at the press, within -180..180, so a small hand movement
// far from the centre is a small turn. With `snap` the whole angle (`base` plus the turn)
// lands on a multiple of 15 degrees.
double rotateTurn(QPointF centre, QPoint press, QPoint p, double base, bool snap);
// An angle as the pointer's label shows it: whole degrees within 0..359.
int shownDegrees(double degrees);
// Draws the stem from the top of `r` and the round knob in frame coordinates (the painter
// already turned).
void paintRotateHandle(QPainter& g, const IntRect& r, const QRect& knob, const QColor& color);
// Draws the angle beside the pointer while turning (untransformed painter).
void paintTurnLabel(QPainter& g, QPoint pointer, double degrees, const QColor& color);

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
// How much a picture on `picture`, turned by `degrees` about its centre, must grow about that
// centre to cover `cell` whole (1 or less when it already does).
double coverScale(const IntRect& picture, const QRectF& cell, double degrees);
// `picture` grown about its centre by `scale` (nothing below 1), two pixels to spare on each
// side so that rounding to picture pixels never uncovers an edge; the centre stays put.
IntRect grownToCover(const IntRect& picture, double scale);

// A cell of the current style held by its index. It holds only while the style is the one it
// was bound in and the index lies inside the list: lists change under an open overlay (undo, a
// layout, a merge) and a stale index must never reach a cell.
struct CellBinding {
    int index = -1;
    CollageStyle style = CollageStyle::None;

    bool bind(const CollageDocument& d, int cell);
    void reset() { index = -1; }
    const Cell* in(const CollageDocument& d) const;
};

} // namespace tessaly
