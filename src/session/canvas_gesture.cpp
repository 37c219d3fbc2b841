// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/canvas.h"
#include "session/history.h"

namespace tessaly {

// Calls while a gesture is open do nothing, so only the first press's copy of the document is kept
// and only one history entry is opened.
void Canvas::beginGesture() {
    if (gestureStart) return;
    gestureStart = doc;
    history().begin();
}

// Snapshots are dropped even with no gesture open; otherwise the kept copy is discarded, the entry
// committed under `name`, and documentChanged emitted.
void Canvas::endGesture(const QString& name) {
    endSnapshots();
    if (!gestureStart) return;
    gestureStart.reset();
    history().commit(name);
    emit documentChanged();
}

// Puts back the document copied at beginGesture, aborts the open history entry and repaints.
void Canvas::cancelGesture() {
    endSnapshots();
    if (!gestureStart) return;
    // The kept copy still holds each cell's picture as it was drawn before the press.
    doc = std::move(*gestureStart);
    gestureStart.reset();
    history().abort();
    requestRepaint();
}

// Keeps the screen painted below and above `cell` as two images and makes it the live cell with a
// fresh sprite; with an empty client size nothing is captured and the flag stays clear.
void Canvas::beginDragSnapshot(int cell) {
    const QSize size(doc.clientWidth, doc.clientHeight);
    if (size.isEmpty()) return;
    ScreenSnapshots s = paintDragSnapshots(doc, screenLayers(), cell, size);
    snapshotBelow = std::move(s.below);
    snapshotAbove = std::move(s.above);
    liveCell = cell;
    liveSprite = LiveCellSprite();
    dragSnapshotActive = 1;
}

void Canvas::beginTextSnapshot() {
    const QSize size(doc.clientWidth, doc.clientHeight);
    if (size.isEmpty()) return;
    snapshotBelow = paintTextSnapshot(doc, screenLayers(), size);
    textSnapshotActive = 1;
}

// Clears both flags, frees the images and leaves no live cell (-1).
void Canvas::endSnapshots() {
    dragSnapshotActive = 0;
    textSnapshotActive = 0;
    liveCell = -1;
    snapshotBelow = QImage();
    snapshotAbove = QImage();
    liveSprite = LiveCellSprite();
}

} // namespace tessaly
