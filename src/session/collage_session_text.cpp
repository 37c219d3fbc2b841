// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/collage_session.h"
#include "session/history.h"

#include <functional>

namespace tessaly {

const Caption* CollageSession::addText(const QString& typed) {
    if (!canAddText()) return nullptr;
    // A blank text would be an invisible caption nobody can find again: nothing is added.
    const QString text = CaptionEditing::captionText(typed);
    if (text.isEmpty()) return nullptr;
    const Caption* added = nullptr;
    record(QStringLiteral(QT_TRANSLATE_NOOP("History", "Add Text")), [&] { added = addCaption(text); });
    return added;
}

void CollageSession::deleteSelectedText() {
    if (!hasSelectedText()) return;
    record(QStringLiteral(QT_TRANSLATE_NOOP("History", "Delete Text")), [&] {
        CaptionList& texts = *doc.textsOf(doc.style);
        texts.erase(texts.begin() + *selected.caption);
        hideOverlays(true, true);
        selected.caption.reset();
        requestRepaint();
    });
    emit selectionChanged(selected);
    emit textSelected();
}

void CollageSession::selectCaption(std::optional<int> index) {
    if (index && !captionForEdit(*index)) index.reset();
    if (selected.caption == index) return;
    selected.caption = index;
    emit selectionChanged(selected);
}

void CollageSession::showCaptionSettings(std::optional<int> index) {
    selectCaption(index);
    emit textSelected();
}

void CollageSession::preview(const std::function<void()>& change) {
    if (inGesture()) return; // a press on the page owns the collage until its release
    history().notePreview();
    ++previewDepth;
    change();
    --previewDepth;
}

void CollageSession::dismissPreview() {
    std::optional<CollageDocument> before = history().takePreview();
    if (!before) return;
    // The lists are as they were, so the selection still names the same objects.
    putBack(*before);
}

} // namespace tessaly
