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

std::array<QRect, kTextHandleCount> textHandles(const IntRect& f) {
    return textHandles(f, 0, QRect());
}

std::array<QRect, kTextHandleCount> textHandles(const IntRect& f, double degrees, const QRect& visible) {
    const HandleBoxes h = TurnedFrame{centreOf(f), degrees}.reachable(handleBoxes(f), visible);
    return {h[1], h[2], h[3], h[4], h[5], h[6], h[7], h[8], h[10]};
}

IntRect resizeTextFrame(const IntRect& f, int handle, QPoint from, QPoint to) {
    const int right = to.x() - from.x(), down = to.y() - from.y();
    // Growth in screen axes: away from the handle's own sides.
    static const int sx[9] = {0, -1, 0, 1, 1, 1, 0, -1, -1};
    static const int sy[9] = {0, -1, -1, -1, 0, 1, 1, 1, 0};
    if (handle < 1 || handle > 8) return f;
    const int w = f.width() + sx[handle] * right;
    const int h = f.height() + sy[handle] * down;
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
    activeHandle = 0;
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

int TextAdjuster::hitTest(QPoint p) const {
    if (!isBound()) return 0;
    const IntRect f = frame();
    bool invertible = false;
    const QPointF q = turnAbout(centreOf(f), turn()).inverted(&invertible).map(QPointF(p));
    if (!invertible) return 0;
    const auto squares = textHandles(f, turn(), visibleCanvas(owner.document()));
    for (int i = 0; i < kTextHandleCount; ++i)
        if (QRectF(hitArea(squares[size_t(i)], i + 1 == kTextRotateHandle)).contains(q)) return i + 1;
    return 0;
}

std::optional<Qt::CursorShape> TextAdjuster::cursorFor(int handle) const {
    if (handle == kTextRotateHandle) return Qt::PointingHandCursor;
    if (handle >= 1 && handle < kTextRotateHandle) return Qt::CrossCursor;
    return std::nullopt;
}

bool TextAdjuster::press(QPoint p) {
    const int h = hitTest(p);
    if (h == 0) return false;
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
    if (activeHandle >= 1 && activeHandle < kTextRotateHandle) {
        resizing = resizeTextFrame(resizing, activeHandle, pressPoint, p);
        pressPoint = p;
        // Too small: the caption keeps its last box while the frame follows the pointer on.
        if (resizing.width() < kMinTextBox || resizing.height() < kMinTextBox) return;
        // The handle stops at the text: the box never becomes too small for a line.
        owner.setCaptionBox(textIndex, resizing);
        owner.requestRepaint();
    } else if (activeHandle == kTextRotateHandle) {
        rotatePoint = p;
        owner.turnCaption(textIndex, textRotationDelta(textFrameOf(*t), pressPoint, p, t->rotation, snap));
        owner.requestRepaint(item()->boundingSquare());
    }
}

void TextAdjuster::release(QPoint p) {
    (void)p;
    if (!dragging) return;
    dragging = false;
    const bool rotated = activeHandle == kTextRotateHandle;
    if (const Caption* t = item(); t && rotated) {
        // The committed angle is brought into range before the new turn is added.
        double degrees = t->rotation;
        if (degrees >= 360) degrees -= 360;
        if (degrees <= -360) degrees += 360;
        owner.setCaptionRotation(textIndex, degrees + t->rotationDelta);
    }
    activeHandle = -1;
    owner.endGesture(rotated ? QStringLiteral(QT_TRANSLATE_NOOP("History", "Rotate Text"))
                             : QStringLiteral(QT_TRANSLATE_NOOP("History", "Resize Text")));
}

void TextAdjuster::cancel() {
    if (!dragging) return;
    dragging = false;
    activeHandle = -1;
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
    for (int i = 0; i < kTextRotateHandle - 1; ++i)
        g.fillRect(squares[size_t(i)], green);
    paintRotateHandle(g, f, squares[kTextRotateHandle - 1], green);
    if (dragging && activeHandle == kTextRotateHandle) {
        g.setTransform(base);
        paintTurnLabel(g, rotatePoint, turn(), Qt::white);
    }
    g.restore();
}

} // namespace tessaly
