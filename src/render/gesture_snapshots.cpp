// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/gesture_snapshots.h"

namespace tessaly {

// An empty client size returns before any field changes, so the state of an earlier gesture stays;
// otherwise the sprite is emptied so no earlier cell's drawing carries over.
void GestureSnapshots::beginDrag(const CollageDocument& d, const ScreenLayers& layers, int cell) {
    const QSize size(d.clientWidth, d.clientHeight);
    if (size.isEmpty()) return;
    ScreenSnapshots s = paintDragSnapshots(d, layers, cell, size);
    below = std::move(s.below);
    above = std::move(s.above);
    live = cell;
    sprite = LiveCellSprite();
    dragActive = true;
}

// Only `below` is painted here; `above`, `live`, `sprite` and the drag flag keep whatever they
// held.
void GestureSnapshots::beginText(const CollageDocument& d, const ScreenLayers& layers) {
    const QSize size(d.clientWidth, d.clientHeight);
    if (size.isEmpty()) return;
    below = paintTextSnapshot(d, layers, size);
    textActive = true;
}

void GestureSnapshots::end() {
    dragActive = false;
    textActive = false;
    live.reset();
    below = QImage();
    above = QImage();
    sprite = LiveCellSprite();
}

// The layers get pointers into this object, valid only while it lives and until end() replaces the
// images; -1 stands for no live cell.
void GestureSnapshots::addTo(ScreenLayers& layers) const {
    layers.dragSnapshot = dragActive;
    layers.textSnapshot = textActive;
    layers.below = &below;
    layers.above = &above;
    layers.liveCell = live.value_or(-1);
    layers.sprite = &sprite;
}

} // namespace tessaly
