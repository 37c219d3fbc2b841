// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/frame_adjuster.h"

#include "session/collage_session.h"

#include <QPen>

#include <cstdlib>

namespace tessaly {

namespace {

// Width and height changes a pointer move makes through each resize handle.
QPoint sizeChange(Handle handle, int dx, int dy) {
    // Handles on the left or top edge grow the frame when the pointer moves left or up, so their
    // delta is negated; the edge-middle handles change one side only. For example, BottomLeft with
    // dx -5 and dy 3 gives 5 more width and 3 more height. Middle, Knob, Bar and None change
    // nothing.
    switch (handle) {
    case Handle::TopLeft:
        return {-dx, -dy};
    case Handle::Top:
        return {0, -dy};
    case Handle::TopRight:
        return {dx, -dy};
    case Handle::Right:
        return {dx, 0};
    case Handle::BottomRight:
        return {dx, dy};
    case Handle::Bottom:
        return {0, dy};
    case Handle::BottomLeft:
        return {-dx, dy};
    case Handle::Left:
        return {-dx, 0};
    default:
        return {};
    }
}

// Only a loaded image with a positive size makes a resize follow the picture's aspect.
bool hasPicture(const Cell& c) {
    return !c.image.isNull() && c.imageWidth > 0 && c.imageHeight > 0;
}

} // namespace

FrameAdjuster::FrameAdjuster(CollageSession& c)
    : session(c) {}

bool FrameAdjuster::bind(int index) {
    // A running gesture is released first so it ends as one step before the binding moves; a
    // failed bind leaves the adjuster unbound.
    if (pressed) release(lastPoint);
    if (!binding.bind(session.document(), index)) return false;
    readFrame(*binding.in(session.document()));
    activeHandle = Handle::None;
    return true;
}

void FrameAdjuster::readFrame(const Cell& c) {
    // The frame is kept as integer edges; the cell's coordinates are truncated when read.
    frame.left = int(c.x);
    frame.top = int(c.y);
    frame.right = int(c.width + frame.left);
    frame.bottom = int(c.height + frame.top);
}

bool FrameAdjuster::isBound() const {
    return binding.in(session.document()) != nullptr;
}

void FrameAdjuster::unbind() {
    // Mid-gesture, the gesture ends as a release would: what was done stays, as one step.
    if (pressed) release(lastPoint);
    binding.reset();
}

const Cell* FrameAdjuster::cell() {
    // A cell that is gone (style changed or index out of range) unbinds the adjuster here, which
    // also ends any running gesture.
    const Cell* c = binding.in(session.document());
    if (!c) unbind();
    return c;
}

bool FrameAdjuster::takesPresses() const {
    // Presses are taken only in the Free style and never while the frame marks a drop target.
    return !dropHighlight && session.document().style == CollageStyle::Free && isBound();
}

TurnedFrame FrameAdjuster::turnedFrame() const {
    const Cell* c = binding.in(session.document());
    return {centreOf(frame), c ? c->rotation + c->rotationDelta : 0.0};
}

HandleBoxes FrameAdjuster::handles() const {
    return turnedFrame().reachable(handleBoxes(frame), visibleCanvas(session.document()));
}

Handle FrameAdjuster::hitTest(QPoint p) const {
    if (!takesPresses()) return Handle::None;
    return turnedFrame().hitTest(handles(), false, true, p);
}

std::optional<Qt::CursorShape> FrameAdjuster::cursorFor(Handle handle) const {
    if (handle == Handle::Knob) return Qt::PointingHandCursor;
    if (isResizeHandle(handle)) return Qt::CrossCursor;
    return std::nullopt;
}

bool FrameAdjuster::press(QPoint p) {
    // A second press during a gesture is refused. Otherwise the press point, handle and the
    // photo's angle are kept, and a session gesture and drag snapshot are opened; release or
    // cancel closes them.
    if (pressed || !cell()) return false;
    const Handle handle = hitTest(p);
    if (handle == Handle::None) return false;
    pressed = true;
    resized = false;
    lastPoint = rotateCursor = p;
    activeHandle = handle;
    pressAngle = cell()->rotation;
    session.beginGesture();
    session.beginDragSnapshot(binding.index);
    return true;
}

void FrameAdjuster::move(QPoint p, bool leftOnly) {
    const Cell* c = cell();
    if (!c) return;
    // Without a press, the move only tracks the handle under the pointer, for the cursor, and the
    // last point.
    if (!pressed) {
        activeHandle = hitTest(p);
        lastPoint = p;
        return;
    }
    // The handle stays the one pressed for the whole gesture; a move with Ctrl or Shift held
    // only skips ahead, so the photo does not jump when they are let go.
    if (activeHandle == Handle::Knob) {
        // Shift snaps the turn; the press point stays the reference of the whole turn.
        if (leftOnly || snap) rotate(p);
        return;
    }
    // With Ctrl or Shift held, lastPoint still follows the pointer, so the next plain move resizes
    // only by its own step.
    if (!leftOnly) {
        lastPoint = p;
        return;
    }
    const int dx = p.x() - lastPoint.x();
    const int dy = p.y() - lastPoint.y();
    const QPoint ab = sizeChange(activeHandle, dx, dy);
    resize(*c, ab.x(), ab.y());
    lastPoint = p;
}

void FrameAdjuster::resize(const Cell& c, int a, int b) {
    QSize size(frame.width() + a, frame.height() + b);
    if (hasPicture(c)) {
        // The larger change drives the size and the other side follows the picture's aspect. For
        // example, a 100 x 50 frame with a 200 x 100 picture, a = 10 and b = 3 becomes 110 x 55.
        const bool byWidth = std::abs(a) >= std::abs(b);
        size = followAspect(frame, byWidth, byWidth ? a : b, QSize(c.imageWidth, c.imageHeight));
    }
    const std::optional<IntRect> next = resizedAboutCentre(frame, size, kMinimumPhotoSide);
    // A size below kMinimumPhotoSide, or one equal to the current frame, leaves the cell untouched
    // and does not mark the gesture as resized.
    if (!next || *next == frame) return;
    frame = *next;
    session.resizeCell(binding.index, frame);
    resized = true;
    session.requestRepaint();
}

void FrameAdjuster::rotate(QPoint p) {
    // Each step sets the turn from the press point to p against pressAngle instead of adding to
    // the last step; only the cell's own area is repainted.
    rotateCursor = p;
    session.turnCell(binding.index, rotateTurn(wholeCentreOf(frame), lastPoint, p, pressAngle, snap));
    if (const Cell* c = binding.in(session.document()))
        session.requestRepaint(c->repaintRect(session.drawContext()).toQRect());
}

void FrameAdjuster::release(QPoint) {
    if (!pressed) return;
    const Cell* c = binding.in(session.document());
    const bool rotating = activeHandle == Handle::Knob;
    // A turn is stored as the committed angle. A resize is refitted only if some step really
    // changed the size; a press with no change commits nothing to the cell.
    if (c && rotating && c->rotationDelta != 0) {
        session.setCellRotation(binding.index, committedAngle(c->rotation, c->rotationDelta));
    } else if (c && !rotating && resized) {
        // The picture is fitted again to the new size (a Free cell takes the picture's aspect
        // at its height, about its centre).
        session.refitCell(binding.index);
        session.requestRepaint();
    }
    if (c) readFrame(*c);
    // The name depends on activeHandle, so it is taken before the handle is cleared.
    const QString name = gestureName();
    pressed = false;
    activeHandle = Handle::None;
    session.endGesture(name);
}

QString FrameAdjuster::gestureName() const {
    return activeHandle == Handle::Knob ? QStringLiteral(QT_TRANSLATE_NOOP("History", "Rotate Photo"))
                                        : QStringLiteral(QT_TRANSLATE_NOOP("History", "Resize Photo"));
}

void FrameAdjuster::cancel() {
    if (!pressed) return;
    pressed = false;
    activeHandle = Handle::None;
    session.cancelGesture();
    // The frame is read again from the cell so the kept rectangle matches it after the gesture is
    // dropped.
    if (const Cell* c = cell()) readFrame(*c);
}

void FrameAdjuster::paint(QPainter& g) const {
    if (!isBound()) return;
    g.save();
    g.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    g.setTransform(turnedFrame().transform(), true);
    // Pixel centres, so that an unturned 1-pixel line covers whole pixels along the frame.
    const QRectF outline(frame.left + 0.5, frame.top + 0.5, frame.width() - 1, frame.height() - 1);
    g.setBrush(Qt::NoBrush);
    // A drop target shows only a plain outline; the handles and the knob appear only in the Free
    // style.
    if (dropHighlight) {
        g.setPen(QPen(QColor::fromRgba(kDropHighlightColor), 1));
        g.drawRect(outline);
        g.restore();
        return;
    }
    const QColor green = QColor::fromRgba(kFrameAdjusterColor);
    const QPen dashed(green, 1, Qt::DashLine);
    g.setPen(dashed);
    g.drawRect(outline);
    if (session.document().style == CollageStyle::Free) {
        const HandleBoxes boxes = handles();
        for (const Handle h : kResizeHandles)
            g.fillRect(boxes[h], green);
        paintRotateHandle(g, frame, boxes[Handle::Knob], green);
    }
    g.restore();
    // Drawn after restore, so the degree label stays upright at the pointer instead of turning
    // with the frame.
    if (pressed && activeHandle == Handle::Knob)
        if (const Cell* c = binding.in(session.document()))
            paintTurnLabel(g, rotateCursor, c->rotation + c->rotationDelta, Qt::white);
}

} // namespace tessaly
