// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/collage_session.h"
#include "session/history.h"

namespace tessaly {

History& CollageSession::history() {
    if (!undoHistory) undoHistory = std::make_unique<History>(*this);
    return *undoHistory;
}

void CollageSession::beginStep() {
    // A live preview is no step: the choice that follows it is.
    if (previewDepth == 0) history().begin();
}

void CollageSession::commitStep(const QString& name, int mergeId) {
    // A photo whose focus is already known is framed by it within the same step.
    if (previewDepth == 0) applyKnownFocus();
    if (previewDepth == 0) history().commit(name, mergeId);
}

void CollageSession::restoreDocument(const CollageDocument& d) {
    interruptGesture(false);
    hideOverlays(true, true);
    emit splitOverlayHideRequested();
    clearSelection();
    refillPending = 0;
    pendingPhotos.clear();
    putBack(d);
}

void CollageSession::putBack(const CollageDocument& d) {
    const bool sameBackground = d.backgroundImagePath == doc.backgroundImagePath &&
                                d.backgroundTiled == doc.backgroundTiled &&
                                d.clientWidth == doc.clientWidth && d.clientHeight == doc.clientHeight;
    doc = d;
    // Pictures that arrived since this document was kept take their cells.
    requestPictures();
    if (!doc.backgroundImagePath.isEmpty() && (!sameBackground || !background.isReady(doc.backgroundTiled)))
        setBackgroundImage(doc.backgroundImagePath,
                           doc.backgroundTiled ? BackgroundImageMode::Tiled : BackgroundImageMode::Stretched);
    requestRepaint();
    emit documentChanged();
}

} // namespace tessaly
