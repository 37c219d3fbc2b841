// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/history.h"

#include "session/canvas.h"

namespace tessaly {

DocumentCommand::DocumentCommand(Canvas& c, CollageDocument before, CollageDocument after,
                                 const QString& name, int id, int gen)
    : QUndoCommand(name)
    , canvas(c)
    , start(std::move(before))
    , end(std::move(after))
    , mergeId(id)
    , generation(gen) {}

void DocumentCommand::undo() {
    canvas.interruptGesture(false);
    History& h = canvas.history();
    h.absorbDrift();
    ++h.restoring;
    h.stepAborted = h.depth > 0;
    canvas.restoreDocument(start);
    --h.restoring;
}

void DocumentCommand::redo() {
    if (applied) {
        applied = false;
        return;
    }
    canvas.interruptGesture(false);
    History& h = canvas.history();
    ++h.restoring;
    h.stepAborted = h.depth > 0;
    canvas.restoreDocument(end);
    --h.restoring;
}

bool DocumentCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const DocumentCommand*>(other);
    if (!next || next->mergeId != mergeId || next->generation != generation) return false;
    end = next->end;
    // A drag that came back to where it started leaves no step.
    setObsolete(start == end);
    return true;
}

History::History(Canvas& c)
    : canvas(c) {
    undoStack.setUndoLimit(kHistoryLimit);
}

void History::absorbDrift() {
    if (restoring > 0 || undoStack.index() == 0 || undoStack.index() != undoStack.count()) return;
    auto* top =
        dynamic_cast<DocumentCommand*>(const_cast<QUndoCommand*>(undoStack.command(undoStack.index() - 1)));
    if (top && !(top->end == canvas.doc)) top->end = canvas.doc;
}

void History::begin() {
    if (depth++ > 0) return;
    if (!beforePreview) absorbDrift();
    stepAborted = false;
    startOfStep = beforePreview ? *beforePreview : canvas.doc;
    beforePreview.reset();
}

void History::commit(const QString& name, int mergeId) {
    if (depth == 0 || --depth > 0) return;
    const bool aborted = stepAborted || !startOfStep;
    stepAborted = false;
    std::optional<CollageDocument> before = std::move(startOfStep);
    startOfStep.reset();
    if (aborted || *before == canvas.doc) return;
    undoStack.push(new DocumentCommand(canvas, std::move(*before), canvas.doc, name, mergeId, generation));
}

void History::abort() {
    if (depth == 0 || --depth > 0) return;
    stepAborted = false;
    startOfStep.reset();
}

void History::notePreview() {
    if (!beforePreview && depth == 0) beforePreview = canvas.doc;
}

std::optional<CollageDocument> History::takePreview() {
    std::optional<CollageDocument> before = std::move(beforePreview);
    beforePreview.reset();
    return before;
}

void History::clear() {
    canvas.interruptGesture(false);
    undoStack.clear();
    beforePreview.reset();
    stepAborted = depth > 0;
    ++generation;
}

} // namespace tessaly
