// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/overlay.h"
#include "editing/overlay_geometry.h"

namespace tessaly {

class CollageSession;
class Cell;

inline constexpr QRgb kFrameAdjusterColor = 0xFF00FF00;
inline constexpr QRgb kDropHighlightColor = 0xFF00B500;
// Below this a photo is not shrunk any further.
inline constexpr int kMinimumPhotoSide = 16;

// The dashed green frame around a Free photo: eight handles resize it about its centre keeping
// the picture's aspect, the round knob on its stem above the top edge turns it. In drop-highlight mode it is
// only a plain darker frame marking where a dragged photo would land, in any style, and takes no presses.
class FrameAdjuster : public Overlay {
public:
    explicit FrameAdjuster(CollageSession& session);

    // Binds to cell `cell` of the current style and reads its rectangle; false (and unbound)
    // when there is no such cell.
    bool bind(int cell);
    std::optional<int> boundCell() const {
        return isBound() ? std::optional<int>(binding.index) : std::nullopt;
    }
    void setDropHighlight(bool on) { dropHighlight = on; }
    bool isDropHighlight() const { return dropHighlight; }
    // The cell's rectangle, unturned, as the adjuster keeps it.
    IntRect frameRect() const { return frame; }
    // The handle boxes of `frameRect()`, unturned (resize handles and the knob), each kept where it
    // shows on the canvas.
    HandleBoxes handles() const;
    // The frame as drawn: turned with its cell.
    TurnedFrame turnedFrame() const;

    bool isBound() const override;
    void unbind() override;
    Handle hitTest(QPoint p) const override;
    std::optional<Qt::CursorShape> cursorFor(Handle handle) const override;
    bool press(QPoint p) override;
    void move(QPoint p, bool leftOnly) override;
    void release(QPoint p) override;
    void cancel() override;
    bool isPressed() const override { return pressed; }
    std::optional<int> liveCell() const override { return pressed ? boundCell() : std::nullopt; }
    void paint(QPainter& g) const override;

private:
    // The bound cell, or none (and unbound) when it is gone.
    const Cell* cell();
    bool takesPresses() const;
    void readFrame(const Cell& c);
    void resize(const Cell& c, int a, int b);
    void rotate(QPoint p);
    QString gestureName() const;

    CollageSession& session;
    CellBinding binding;
    bool dropHighlight = false;
    bool pressed = false;
    bool resized = false;
    QPoint lastPoint;
    QPoint rotateCursor;
    double pressAngle = 0; // the photo's angle at the press of a turn
    Handle activeHandle = Handle::None;
    IntRect frame;
};

} // namespace tessaly
