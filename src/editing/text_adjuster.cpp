// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/text_adjuster.h"

#include "editing/overlay_geometry.h"
#include "session/collage_session.h"

#include <QPen>
#include <QTransform>

#include <cmath>

namespace tessaly {

namespace {

constexpr QRgb kMarkGreen = 0xFF00FF00;

// Turns by `degrees` clockwise about `c` (screen y points down).
QTransform turnAbout(QPointF c, double degrees) {
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(degrees);
    t.translate(-c.x(), -c.y());
    return t;
}

} // namespace

IntRect textFrameOf(const Caption& item) {
    IntRect f;
    f.left = int(item.x);
    f.top = int(item.y);
    f.right = int(item.width + float(f.left));
    f.bottom = int(item.height + float(f.top));
    return f;
}

HandleBoxes textHandles(const IntRect& f) {
    return textHandles(f, 0, QRect());
}

HandleBoxes textHandles(const IntRect& f, double degrees, const QRect& visible) {
    HandleBoxes h = TurnedFrame{centreOf(f), degrees}.reachable(handleBoxes(f), visible);
    h[Handle::Middle] = QRect(); // a caption is moved by its text, not by a handle
    return h;
}

IntRect resizeTextFrame(const IntRect& f, Handle handle, QPoint from, QPoint to) {
    const int right = to.x() - from.x(), down = to.y() - from.y();
    // Growth in screen axes: away from the handle's own sides.
    static const int sx[9] = {0, -1, 0, 1, 1, 1, 0, -1, -1};
    static const int sy[9] = {0, -1, -1, -1, 0, 1, 1, 1, 0};
    if (!isResizeHandle(handle)) return f;
    const int w = f.width() + sx[int(handle)] * right;
    const int h = f.height() + sy[int(handle)] * down;
    IntRect out;
    out.left = (f.left + f.right) / 2 - w / 2;
    out.top = (f.top + f.bottom) / 2 - h / 2;
    out.right = out.left + w;
    out.bottom = out.top + h;
    return out;
}

double textRotationDelta(const IntRect& f, QPoint press, QPoint p, double base, bool snap) {
    return rotateTurn(wholeCentreOf(f), press, p, base, snap);
}

TextAdjuster::TextAdjuster(CollageSession& session)
    : owner(session) {}

const Caption* TextAdjuster::item() const {
    // The caption list may have changed under the overlay (an undo, a deletion, a new style).
    if (textIndex < 0 || owner.selectedCaptionIndex() != textIndex) return nullptr;
    return owner.selectedCaption();
}

void TextAdjuster::bind(int index) {
    // A gesture still running ends as its release would, never left open.
    if (dragging) release(pressPoint);
    textIndex = index;
    dragging = false;
    activeHandle = Handle::None;
}

bool TextAdjuster::isBound() const {
    return item() != nullptr;
}

void TextAdjuster::unbind() {
    if (dragging) cancel();
    textIndex = -1;
}

double TextAdjuster::turn() const {
    const Caption* t = item();
    return t ? t->rotation + t->rotationDelta : 0.0;
}

IntRect TextAdjuster::frame() const {
    const Caption* t = item();
    return t ? textFrameOf(*t) : IntRect{};
}

Handle TextAdjuster::hitTest(QPoint p) const {
    if (!isBound()) return Handle::None;
    const IntRect f = frame();
    bool invertible = false;
    const QPointF q = turnAbout(centreOf(f), turn()).inverted(&invertible).map(QPointF(p));
    if (!invertible) return Handle::None;
    const HandleBoxes boxes = textHandles(f, turn(), visibleCanvas(owner.document()));
    for (const Handle h : kResizeHandles)
        if (QRectF(hitArea(boxes[h])).contains(q)) return h;
    return QRectF(hitArea(boxes[Handle::Knob], true)).contains(q) ? Handle::Knob : Handle::None;
}

std::optional<Qt::CursorShape> TextAdjuster::cursorFor(Handle handle) const {
    if (handle == Handle::Knob) return Qt::PointingHandCursor;
    if (isResizeHandle(handle)) return Qt::CrossCursor;
    return std::nullopt;
}

bool TextAdjuster::press(QPoint p) {
    const Handle h = hitTest(p);
    if (h == Handle::None) return false;
    dragging = true;
    pressPoint = p;
    rotatePoint = p;
    activeHandle = h;
    resizing = frame();
    owner.beginGesture();
    // In Free style the repaints of the gesture draw the photos from one snapshot.
    if (owner.document().style == CollageStyle::Free && !owner.inTextSnapshot()) owner.beginTextSnapshot();
    return true;
}

void TextAdjuster::move(QPoint p, bool leftOnly) {
    (void)leftOnly;
    const Caption* t = item();
    if (!dragging || !t) {
        activeHandle = hitTest(p);
        pressPoint = p;
        return;
    }
    if (isResizeHandle(activeHandle)) {
        resizing = resizeTextFrame(resizing, activeHandle, pressPoint, p);
        pressPoint = p;
        // Too small: the caption keeps its last box while the frame follows the pointer on.
        if (resizing.width() < kMinTextBox || resizing.height() < kMinTextBox) return;
        // The handle stops at the text: the box never becomes too small for a line.
        owner.setCaptionBox(textIndex, resizing);
        owner.requestRepaint();
    } else if (activeHandle == Handle::Knob) {
        rotatePoint = p;
        owner.turnCaption(textIndex, textRotationDelta(textFrameOf(*t), pressPoint, p, t->rotation, snap));
        owner.requestRepaint(item()->boundingSquare());
    }
}

void TextAdjuster::release(QPoint p) {
    (void)p;
    if (!dragging) return;
    dragging = false;
    const bool rotated = activeHandle == Handle::Knob;
    if (const Caption* t = item(); t && rotated) {
        // The committed angle is brought into range before the new turn is added.
        double degrees = t->rotation;
        if (degrees >= 360) degrees -= 360;
        if (degrees <= -360) degrees += 360;
        owner.setCaptionRotation(textIndex, degrees + t->rotationDelta);
    }
    activeHandle = Handle::None;
    owner.endGesture(rotated ? QStringLiteral(QT_TRANSLATE_NOOP("History", "Rotate Text"))
                             : QStringLiteral(QT_TRANSLATE_NOOP("History", "Resize Text")));
}

void TextAdjuster::cancel() {
    if (!dragging) return;
    dragging = false;
    activeHandle = Handle::None;
    owner.cancelGesture();
}

void TextAdjuster::paint(QPainter& g) const {
    if (!isBound()) return;
    const IntRect f = frame();
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    QPen dashed(QColor::fromRgba(kMarkGreen), 1, Qt::DashLine);
    dashed.setCosmetic(true);
    const QColor green = QColor::fromRgba(kMarkGreen);
    const QTransform base = g.transform();
    g.setTransform(turnAbout(centreOf(f), turn()), true);
    g.setPen(dashed);
    g.setBrush(Qt::NoBrush);
    g.drawRect(f.toQRect());
    const auto squares = textHandles(f, turn(), visibleCanvas(owner.document()));
    for (const Handle h : kResizeHandles)
        g.fillRect(squares[h], green);
    paintRotateHandle(g, f, squares[Handle::Knob], green);
    if (dragging && activeHandle == Handle::Knob) {
        g.setTransform(base);
        paintTurnLabel(g, rotatePoint, turn(), Qt::white);
    }
    g.restore();
}

} // namespace tessaly
