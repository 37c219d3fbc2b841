// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

#include <array>

#include "editing/overlay.h"
#include "model/geometry.h"

namespace tessaly {

class CollageSession;
class Caption;

// Below this width or height a resize is not applied to the caption.
inline constexpr int kMinTextBox = 16;

// The caption's box in canvas pixels, as the overlay keeps it.
IntRect textFrameOf(const Caption& item);
// The resize handles and the knob of a frame (unturned); the knob's is drawn round.
HandleBoxes textHandles(const IntRect& frame);
// The same boxes each kept where it shows on `visible` when the frame is turned by `degrees`.
HandleBoxes textHandles(const IntRect& frame, double degrees, const QRect& visible);
// The frame after resize handle `handle` moved from `from` to `to`: it grows in screen axes by
// the pointer's movement away from the handle's side and keeps its centre.
IntRect resizeTextFrame(const IntRect& frame, Handle handle, QPoint from, QPoint to);
// The extra rotation, in degrees clockwise, of a turn about the frame's centre from `press` to
// `p` (see rotateTurn).
double textRotationDelta(const IntRect& frame, QPoint press, QPoint p, double base = 0, bool snap = false);

// The text overlay (TextAdjuster): the selected caption's dashed green frame with eight resize
// handles and the rotate knob above it. A resize grows the box about its centre in
// screen axes; a rotation follows the pointer about the centre and is committed at the release.
// Each gesture is one history entry. It is bound to a caption by its index in the current
// style's list and checks the index, and that the caption is still the selected one, at every use.
class TextAdjuster : public Overlay {
public:
    explicit TextAdjuster(CollageSession& session);

    void bind(int textIndex);
    std::optional<int> boundText() const { return isBound() ? std::optional<int>(textIndex) : std::nullopt; }
    bool isBound() const override;
    void unbind() override;
    Handle hitTest(QPoint p) const override;
    std::optional<Qt::CursorShape> cursorFor(Handle handle) const override;
    bool press(QPoint p) override;
    void move(QPoint p, bool leftOnly) override;
    void release(QPoint p) override;
    void cancel() override;
    bool isPressed() const override { return dragging; }
    void paint(QPainter& g) const override;

    // The frame as drawn: the bound caption's box.
    IntRect frame() const;
    // During a resize, the frame that follows the pointer; it may be smaller than the caption's
    // box, which then keeps its last size until the frame is large enough again.
    IntRect pointerFrame() const { return resizing; }
    Handle activeHandle = Handle::None; // under the press, or under the pointer

private:
    const Caption* item() const;
    double turn() const;
    void finish();

    CollageSession& owner;
    int textIndex = -1;
    bool dragging = false;
    QPoint pressPoint;  // at the press; during a resize the last pointer position
    QPoint rotatePoint; // the pointer during a rotation
    IntRect resizing;   // the frame during a resize; it runs on below the smallest box
};

} // namespace tessaly
