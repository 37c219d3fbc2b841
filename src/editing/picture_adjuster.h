// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/overlay.h"
#include "editing/overlay_geometry.h"

namespace tessaly {

class CollageSession;
class Cell;

inline constexpr QRgb kPictureAdjusterColor = 0xFFFF0000;
// Below this the whole picture is not zoomed out any further.
inline constexpr int kMinimumPictureSide = 15;

// The dashed red frame around the whole picture of a cell, as far as it reaches past the cell:
// eight handles zoom the picture about its centre, the middle square pans it, the round handle
// above turns it. The cell itself stays where it is.
class PictureAdjuster : public Overlay {
public:
    explicit PictureAdjuster(CollageSession& session);

    // Whether a cell has a picture to adjust: a photo that was decoded (one that failed keeps
    // its path but has no size to zoom by).
    static bool canAdjust(const Cell& c);
    // Binds to cell `cell` of the current style; false (and unbound) when there is no such cell
    // or it has no picture to adjust.
    bool bind(int cell);
    std::optional<int> boundCell() const {
        return isBound() ? std::optional<int>(binding.index) : std::nullopt;
    }
    // The canvas area the whole picture covers, unturned, as the adjuster keeps it.
    IntRect extentRect() const { return extent; }
    // The handle boxes of `extentRect()`, unturned.
    HandleBoxes handles() const;
    // The frame as drawn: turned with the cell and its picture.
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
    const Cell* cell();
    void zoom(const Cell& c, bool byWidth, int change);
    void pan(const Cell& c, QPoint p);
    void rotate(QPoint p);
    // Asks for the bound cell's area to be drawn again.
    void repaintCell();
    QString gestureName() const;

    CollageSession& session;
    CellBinding binding;
    bool pressed = false;
    QPoint lastPoint;
    Handle activeHandle = Handle::None;
    IntRect extent;
    // Where a pan started: it is worked out from there each time, so that rounding to whole
    // picture pixels never adds up over many small moves.
    QPoint pressPoint;
    IntRect pressExtent;
    QPoint rotateCursor;
    double pressAngle = 0; // the picture's own angle at the press of a turn
    IntBox pressSource;
    // Whether the picture filled its cell at the press of a turn, and the size it was last
    // said to have grown to (per cent of its size at the press).
    bool pressCovered = false;
    int shownGrowth = 100;
    static constexpr int kGrowthMessageMs = 4000;
};

} // namespace tessaly
