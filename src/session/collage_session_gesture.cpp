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
    snapshots.beginDrag(doc, screenLayers(), cell);
}

void CollageSession::beginTextSnapshot() {
    snapshots.beginText(doc, screenLayers());
}

void CollageSession::endSnapshots() {
    snapshots.end();
}

} // namespace tessaly
