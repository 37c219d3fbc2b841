// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/overlay.h"
#include "model/collage_document.h"

namespace tessaly {

class CollageSession;

inline constexpr QRgb kSplitOutlineColor = 0x7F00FF00;
inline constexpr QRgb kSplitBarColor = 0xFF00FF00;
// No pane becomes thinner than this while a divider is dragged.
inline constexpr int kMinimumPaneSide = 5;

// The 2-pixel divider bar of a valid split node `node` as its ratio places it.
IntRect dividerBar(const CollageDocument& d, int node);
// Where a divider can be hovered and pressed: the whole gap between the node's two sides, and
// never less than its bar (a 2-pixel target is hard to find). Empty for no split node.
IntRect dividerBand(const CollageDocument& d, int node);
// The first split node of the Classic tree whose divider band holds the point, or -1.
std::optional<int> splitNodeAt(const CollageDocument& d, QPoint p);
// The sizing cursor across a divider of this orientation.
Qt::CursorShape dividerCursor(std::optional<SplitOrientation> orientation);
// The sizing cursor across split node `node`'s divider (the arrow for no split node).
Qt::CursorShape dividerCursor(const CollageDocument& d, int node);

// Shown over a Classic split node while the pointer rests on its divider: a light green outline
// of the node and the green bar. Dragging the bar lays both sides out again live (each pane at
// least 5 pixels); the release stores the divider's ratio and fits the pictures again.
class SplitAdjuster : public Overlay {
public:
    explicit SplitAdjuster(CollageSession& session);

    // Binds to split node `node` of the Classic tree and shows; false (and unbound) when it is
    // not a split node.
    bool place(int node);
    // Hides without unbinding (the pointer left the divider, or the drag ended).
    void hide() { shown = false; }
    bool isShown() const { return shown && isBound(); }
    std::optional<int> boundNode() const { return isBound() ? std::optional<int>(nodeIndex) : std::nullopt; }
    // The bar as drawn, in canvas coordinates.
    IntRect barRect() const { return bar; }
    bool isDragging() const { return dragging; }

    bool isBound() const override;
    void unbind() override;
    // 1 on the divider band while shown, else 0.
    Handle hitTest(QPoint p) const override;
    std::optional<Qt::CursorShape> cursorFor(Handle handle) const override;
    bool press(QPoint p) override;
    void move(QPoint p, bool leftOnly) override;
    void release(QPoint p) override;
    void cancel() override;
    bool isPressed() const override { return dragging; }
    void paint(QPainter& g) const override;

private:
    bool nodeValid() const;

    CollageSession& session;
    int nodeIndex = -1;
    bool shown = false;
    bool dragging = false;
    IntRect bar;
    IntRect pressBar;
    QRect grip;
    QPoint lastPoint;
};

} // namespace tessaly
