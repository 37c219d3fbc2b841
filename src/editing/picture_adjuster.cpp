// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/picture_adjuster.h"

#include "session/collage_session.h"

#include <QCoreApplication>
#include <QPen>

#include <cmath>

namespace tessaly {

PictureAdjuster::PictureAdjuster(CollageSession& c)
    : session(c) {}

bool PictureAdjuster::canAdjust(const Cell& c) {
    // All four must hold. The picture's pixel size feeds the aspect that zooming follows, so a
    // zero side leaves nothing to zoom by.
    return c.hasPhoto() && !c.image.isNull() && c.imageWidth > 0 && c.imageHeight > 0;
}

bool PictureAdjuster::bind(int index) {
    // Rebinding in the middle of a gesture first commits that gesture on the old cell.
    if (pressed) release(lastPoint);
    if (!binding.bind(session.document(), index)) return false;
    const Cell& c = *binding.in(session.document());
    if (!canAdjust(c)) {
        binding.reset();
        return false;
    }
    // The extent is read from the cell only here and in cancel. From then on the adjuster updates
    // it itself on each zoom, pan or turn.
    extent = c.pictureExtent();
    activeHandle = Handle::None;
    return true;
}

bool PictureAdjuster::isBound() const {
    const Cell* c = binding.in(session.document());
    return c && canAdjust(*c);
}

void PictureAdjuster::unbind() {
    // Mid-gesture, the gesture ends as a release would: what was done stays, as one step.
    if (pressed) release(lastPoint);
    binding.reset();
}

const Cell* PictureAdjuster::cell() {
    // If the cell disappeared or lost its picture under the overlay, the binding is dropped and a
    // running gesture ends as a release would.
    if (!isBound()) {
        unbind();
        return nullptr;
    }
    return binding.in(session.document());
}

TurnedFrame PictureAdjuster::turnedFrame() const {
    const Cell* c = binding.in(session.document());
    // The frame turns by the cell's rotation, plus the picture's stored angle, plus the live delta
    // of an unfinished turn. With no cell it stays upright.
    const double degrees = c ? c->pictureRotation + c->rotation + c->pictureRotationDelta : 0.0;
    return {centreOf(extent), degrees};
}

HandleBoxes PictureAdjuster::handles() const {
    // A zoomed picture reaches past the page: its handles are kept where they can be taken.
    return turnedFrame().reachable(handleBoxes(extent), visibleCanvas(session.document()));
}

Handle PictureAdjuster::hitTest(QPoint p) const {
    if (!isBound()) return Handle::None;
    return turnedFrame().hitTest(handles(), true, true, p);
}

std::optional<Qt::CursorShape> PictureAdjuster::cursorFor(Handle handle) const {
    if (handle == Handle::Middle) return Qt::SizeAllCursor;
    if (handle == Handle::Knob) return Qt::PointingHandCursor;
    if (isResizeHandle(handle)) return Qt::CrossCursor;
    return std::nullopt;
}

bool PictureAdjuster::press(QPoint p) {
    // A second press while one is held is ignored.
    if (pressed) return false;
    const Cell* c = cell();
    if (!c) return false;
    const Handle handle = hitTest(p);
    if (handle == Handle::None) return false;
    pressed = true;
    lastPoint = pressPoint = p;
    activeHandle = handle;
    // Everything the gesture is measured from is captured here. Pans, turns and cancel work from
    // these values, not from the running ones.
    pressExtent = extent;
    pressSource = c->sourceRect;
    pressAngle = c->pictureRotation;
    // Less than a pixel short of the cell still counts as filling it.
    const double slack = 1.0 / std::max(1, std::min(extent.width(), extent.height()));
    // A picture 200 x 100 gives a slack of 0.01, so a cover scale up to 1.01 still counts as
    // covered.
    pressCovered = coverScale(extent, c->rect(), pressAngle) <= 1 + slack;
    shownGrowth = 100;
    // The gesture and the snapshot of this cell open together. Release ends the gesture as one
    // step, and cancel rolls it back.
    session.beginGesture();
    session.beginDragSnapshot(binding.index);
    return true;
}

void PictureAdjuster::move(QPoint p, bool) {
    const Cell* c = cell();
    if (!c) return;
    if (!pressed) {
        // Before a press, moving only tracks which handle is under the pointer.
        activeHandle = hitTest(p);
        return;
    }
    const int dx = p.x() - lastPoint.x();
    const int dy = p.y() - lastPoint.y();
    switch (activeHandle) {
    case Handle::TopLeft:
    case Handle::Top:
    case Handle::TopRight:
        // Top handles zoom by height with upward movement enlarging, so dy is negated. Bottom
        // handles use dy as it is, and Left and Right treat dx the same way.
        zoom(*c, false, -dy);
        break;
    case Handle::Right:
        zoom(*c, true, dx);
        break;
    case Handle::BottomRight:
    case Handle::Bottom:
    case Handle::BottomLeft:
        zoom(*c, false, dy);
        break;
    case Handle::Left:
        zoom(*c, true, -dx);
        break;
    case Handle::Middle:
        pan(*c, p);
        break;
    case Handle::Knob:
        // The press point stays the reference of the whole turn.
        rotate(p);
        return;
    default:
        return;
    }
    // Zooming goes on from this point in small steps; panning reads pressPoint instead.
    lastPoint = p;
}

void PictureAdjuster::zoom(const Cell& c, bool byWidth, int change) {
    const QSize size = followAspect(extent, byWidth, change, QSize(c.imageWidth, c.imageHeight));
    const std::optional<IntRect> next = resizedAboutCentre(extent, size, kMinimumPictureSide);
    // A size below kMinimumPictureSide, or one that yields the same rectangle, changes nothing and
    // sends no update.
    if (!next || *next == extent) return;
    extent = *next;
    session.setCellFraming(binding.index, extent);
    repaintCell();
}

void PictureAdjuster::repaintCell() {
    if (const Cell* c = binding.in(session.document()))
        session.requestRepaint(c->repaintRect(session.drawContext()).toQRect());
}

void PictureAdjuster::pan(const Cell& c, QPoint p) {
    const int dx = p.x() - pressPoint.x();
    const int dy = p.y() - pressPoint.y();
    IntRect next = pressExtent;
    next.left += dx;
    next.right += dx;
    next.top += dy;
    next.bottom += dy;
    if (next == extent) return;
    extent = next;
    if (c.cropToCell) {
        session.setCellFraming(binding.index, extent);
    } else {
        // A Free photo may be turned: the offset is taken into the picture's own axes.
        const double a = c.rotation * kPi / 180;
        // For a = 0 this gives u = -dx and v = -dy, so the source offset runs opposite to the
        // drag.
        const double u = -(dx * std::cos(a) + dy * std::sin(a));
        const double v = dx * std::sin(a) - dy * std::cos(a);
        session.panPicture(binding.index, pressSource, QPoint(int(std::lround(u)), int(std::lround(v))),
                           extent);
    }
    repaintCell();
}

void PictureAdjuster::rotate(QPoint p) {
    rotateCursor = p;
    // The turn is measured about the truncated centre of the extent at the press. pressAngle is
    // the base, so snapping puts the whole angle on 15-degree steps.
    const double turn = rotateTurn(wholeCentreOf(pressExtent), lastPoint, p, pressAngle, snap);
    const Cell* c = binding.in(session.document());
    if (!c) return;
    // A picture that did not cover its cell at the press turns without changing size.
    if (!pressCovered) {
        session.turnPicture(binding.index, turn, std::nullopt);
        repaintCell();
        return;
    }
    // A picture that filled its cell keeps filling it: it grows just enough at this angle (and
    // back to its own size when turned back), so no corner of the cell is ever left bare.
    const double scale = coverScale(pressExtent, c->rect(), c->pictureRotation + turn);
    const IntRect next = grownToCover(pressExtent, scale);
    // The extent is sent only when the growth changed it; otherwise only the angle is updated.
    if (next != extent) {
        extent = next;
        session.turnPicture(binding.index, turn, extent);
    } else {
        session.turnPicture(binding.index, turn, std::nullopt);
    }
    // Growth is the width against the width at the press: 230 from 200 shows 115. The status is
    // sent only when the whole per cent changes, and an empty message clears it at 100 or less.
    const int growth = int(std::lround(100.0 * extent.width() / std::max(1, pressExtent.width())));
    if (growth != shownGrowth) {
        shownGrowth = growth;
        emit session.statusMessage(
            growth > 100 ? QCoreApplication::translate("PictureAdjuster",
                                                       "Picture enlarged to %1 % to keep the cell covered")
                               .arg(growth)
                         : QString(),
            kGrowthMessageMs);
    }
    repaintCell();
}

void PictureAdjuster::release(QPoint) {
    if (!pressed) return;
    const Handle handle = activeHandle;
    const Cell* c = binding.in(session.document());
    // A turn that moved is written back, with the live delta folded into the stored angle through
    // committedAngle.
    if (c && handle == Handle::Knob && c->pictureRotationDelta != 0)
        session.setPictureRotation(binding.index,
                                   committedAngle(c->pictureRotation, c->pictureRotationDelta));
    // The name is taken before activeHandle is cleared, because gestureName reads it.
    const QString name = gestureName();
    pressed = false;
    activeHandle = Handle::None;
    session.endGesture(name);
}

QString PictureAdjuster::gestureName() const {
    if (activeHandle == Handle::Middle) return QStringLiteral(QT_TRANSLATE_NOOP("History", "Pan Picture"));
    if (activeHandle == Handle::Knob) return QStringLiteral(QT_TRANSLATE_NOOP("History", "Rotate Picture"));
    return QStringLiteral(QT_TRANSLATE_NOOP("History", "Zoom Picture"));
}

void PictureAdjuster::cancel() {
    if (!pressed) return;
    pressed = false;
    activeHandle = Handle::None;
    session.cancelGesture();
    // After the session rolls back, the extent is read again so the frame matches the restored
    // cell. If the cell is gone, cell() unbinds.
    if (const Cell* c = cell()) extent = c->pictureExtent();
}

void PictureAdjuster::paint(QPainter& g) const {
    if (!isBound()) return;
    const QColor red = QColor::fromRgba(kPictureAdjusterColor);
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    // The frame, handles and knob are drawn in the turned frame. The label comes after restore, so
    // its text stays upright.
    g.setTransform(turnedFrame().transform(), true);
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(red, 1, Qt::DashLine));
    // The half-pixel offset centres the 1-pixel pen on the outermost pixels of the extent.
    g.drawRect(QRectF(extent.left + 0.5, extent.top + 0.5, extent.width() - 1, extent.height() - 1));
    const HandleBoxes boxes = handles();
    for (const Handle h : kResizeHandles)
        g.fillRect(boxes[h], red);
    g.fillRect(boxes[Handle::Middle], red);
    paintRotateHandle(g, extent, boxes[Handle::Knob], red);
    g.restore();
    if (pressed && activeHandle == Handle::Knob)
        if (const Cell* c = binding.in(session.document()))
            paintTurnLabel(g, rotateCursor, c->pictureRotation + c->pictureRotationDelta, Qt::white);
}

} // namespace tessaly
