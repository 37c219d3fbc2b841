// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/collage_session.h"
#include "session/history.h"

namespace tessaly {

void CollageSession::beginGesture() {
    if (gestureStart) return;
    gestureStart = doc;
    history().begin();
}

void CollageSession::endGesture(const QString& name) {
    endSnapshots();
    if (!gestureStart) return;
    gestureStart.reset();
    history().commit(name);
    emit documentChanged();
}

void CollageSession::cancelGesture() {
    endSnapshots();
    if (!gestureStart) return;
    // The kept copy still holds each cell's picture as it was drawn before the press.
    doc = std::move(*gestureStart);
    gestureStart.reset();
    history().abort();
    requestRepaint();
}

void CollageSession::beginDragSnapshot(int cell) {
    const QSize size(doc.clientWidth, doc.clientHeight);
    if (size.isEmpty()) return;
    ScreenSnapshots s = paintDragSnapshots(doc, screenLayers(), cell, size);
    snapshotBelow = std::move(s.below);
    snapshotAbove = std::move(s.above);
    liveCellIndex = cell;
    liveSprite = LiveCellSprite();
    dragSnapshotActive = true;
}

void CollageSession::beginTextSnapshot() {
    const QSize size(doc.clientWidth, doc.clientHeight);
    if (size.isEmpty()) return;
    snapshotBelow = paintTextSnapshot(doc, screenLayers(), size);
    textSnapshotActive = true;
}

void CollageSession::endSnapshots() {
    dragSnapshotActive = false;
    textSnapshotActive = false;
    liveCellIndex.reset();
    snapshotBelow = QImage();
    snapshotAbove = QImage();
    liveSprite = LiveCellSprite();
}

} // namespace tessaly
