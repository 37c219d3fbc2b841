// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/collage_session.h"
#include "session/focus_source.h"

namespace tessaly {

void CollageSession::setFocusSource(FocusSource* source) {
    if (focusSource) disconnect(focusSource, nullptr, this, nullptr);
    focusSource = source;
    if (!source) return;
    connect(source, &FocusSource::arrived, this, &CollageSession::focusArrived);
    connect(this, &CollageSession::documentChanged, this, &CollageSession::applyKnownFocus,
            Qt::UniqueConnection);
    applyKnownFocus();
}

void CollageSession::applyKnownFocus() {
    if (!focusSource || !doc.smartFraming) return;
    const CellDrawContext ctx = drawContext();
    bool moved = false;
    for (CellList* cells : doc.allCellLists())
        for (Cell& c : *cells) {
            if (!c.hasPhoto() || c.focus || c.image.isNull()) continue;
            if (const std::optional<PhotoFocus> f = focusSource->find(c.path, c.image)) {
                const IntBox was = c.sourceRect;
                c.takeFocus(*f, ctx);
                moved = moved || !(was == c.sourceRect);
            }
        }
    if (moved) requestRepaint();
}

void CollageSession::focusArrived(const QString& path, const PhotoFocus& focus) {
    if (!doc.smartFraming) return;
    const CellDrawContext ctx = drawContext();
    bool moved = false;
    for (CellList* cells : doc.allCellLists())
        for (Cell& c : *cells)
            if (c.path == path && !c.focus) {
                const IntBox was = c.sourceRect;
                c.takeFocus(focus, ctx);
                moved = moved || !(was == c.sourceRect);
            }
    // The one change the user sees: the crop moves to its faces. No step of its own; the step
    // that placed the photo takes it in.
    if (moved) requestRepaint();
}

void CollageSession::setSmartFraming(bool on) {
    if (doc.smartFraming == on) return;
    doc.smartFraming = on;
    const CellDrawContext ctx = drawContext();
    for (CellList* cells : doc.allCellLists())
        for (Cell& c : *cells) {
            if (!c.hasPhoto() || c.userFramed || !c.cropToCell) continue;
            // Photos placed while the switch was off take their framing when their focus comes.
            if (on && !c.focus) c.awaitingFocus = true;
            c.refit(ctx);
        }
    applyKnownFocus();
    requestRepaint();
    emit documentChanged();
}

} // namespace tessaly
