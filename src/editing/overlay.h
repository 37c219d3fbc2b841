// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainter>
#include <QPoint>
#include <Qt>

#include <optional>

#include "editing/handle.h"

namespace tessaly {

// One mark drawn over the page that takes presses on its own handles: the selection mark and
// the frame, picture, split and text adjusters. The canvas widget asks a visible overlay first;
// only a press on none of its handles reaches the page. Overlays bind to an object by its
// index in the document and check that index at every use, since the lists can change under
// them (an undo, a layout).
class Overlay {
public:
    virtual ~Overlay() = default;
    // Bound to an object (a cell, a node, a caption), and so drawn.
    virtual bool isBound() const = 0;
    virtual void unbind() = 0;
    // The handle under a canvas client point, or none.
    virtual Handle hitTest(QPoint p) const = 0;
    // The cursor over a handle; nothing leaves the cursor as it is.
    virtual std::optional<Qt::CursorShape> cursorFor(Handle handle) const {
        (void)handle;
        return std::nullopt;
    }
    // Left press at `p`: true when it landed on a handle and a gesture began.
    virtual bool press(QPoint p) {
        (void)p;
        return false;
    }
    // The pointer moved; `leftOnly`: the left button alone is held (no Ctrl, no Shift).
    virtual void move(QPoint p, bool leftOnly) {
        (void)p;
        (void)leftOnly;
    }
    // Left release: commits the gesture as one history entry.
    virtual void release(QPoint p) { (void)p; }
    // Escape during a gesture: the object goes back to how it was at the press; no entry.
    virtual void cancel() {}
    virtual bool isPressed() const { return false; }
    // The cell a gesture of this overlay changes live (drawn between the layer snapshots).
    virtual std::optional<int> liveCell() const { return std::nullopt; }
    virtual void paint(QPainter& g) const = 0;
    // Shift is held with the left button: a turn snaps to whole steps.
    void setSnap(bool on) { snap = on; }

protected:
    bool snap = false;
};

} // namespace tessaly
