// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/history.h"

#include "session/collage_session.h"

namespace tessaly {

DocumentCommand::DocumentCommand(CollageSession& c, CollageDocument before, CollageDocument after,
                                 const QString& name, int id, int gen)
    : QUndoCommand(name)
    , session(c)
    , start(std::move(before))
    , end(std::move(after))
    , mergeId(id)
    , generation(gen) {}

void DocumentCommand::undo() {
    // The gesture is interrupted and drift absorbed first, so the step's "after" matches the
    // document being left; while restoring is raised, nothing records the restore, and any open
    // step is marked aborted so its commit records nothing.
    session.interruptGesture(false);
    History& h = session.history();
    h.absorbDrift();
    ++h.restoring;
    h.stepAborted = h.depth > 0;
    session.restoreDocument(start);
    --h.restoring;
}

void DocumentCommand::redo() {
    // QUndoStack::push calls redo at once, but the change has already been made, so that first
    // call only clears the flag.
    if (applied) {
        applied = false;
        return;
    }
    session.interruptGesture(false);
    History& h = session.history();
    ++h.restoring;
    h.stepAborted = h.depth > 0;
    session.restoreDocument(end);
    --h.restoring;
}

bool DocumentCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const DocumentCommand*>(other);
    // Only steps with the same id and generation merge; breakMerge and clear bump the generation,
    // which ends a run.
    if (!next || next->mergeId != mergeId || next->generation != generation) return false;
    end = next->end;
    // A drag that came back to where it started leaves no step.
    setObsolete(start == end);
    return true;
}

History::History(CollageSession& c)
    : session(c) {
    undoStack.setUndoLimit(kHistoryLimit);
}

void History::absorbDrift() {
    // Drift is absorbed only when not restoring, when there is a step, and when the stack sits at
    // its top; after an undo the top step is not the current one.
    if (restoring > 0 || undoStack.index() == 0 || undoStack.index() != undoStack.count()) return;
    auto* top =
        dynamic_cast<DocumentCommand*>(const_cast<QUndoCommand*>(undoStack.command(undoStack.index() - 1)));
    if (top && !(top->end == session.document())) top->end = session.document();
}

void History::begin() {
    // Only the outermost begin takes a snapshot, preferring the document as it was before a
    // pending preview.
    if (depth++ > 0) return;
    if (!beforePreview) absorbDrift();
    stepAborted = false;
    startOfStep = beforePreview ? *beforePreview : session.document();
    beforePreview.reset();
}

void History::commit(const QString& name, int mergeId) {
    if (depth == 0 || --depth > 0) return;
    const bool aborted = stepAborted || !startOfStep;
    stepAborted = false;
    std::optional<CollageDocument> before = std::move(startOfStep);
    startOfStep.reset();
    // Nothing is pushed for an aborted step or one that left the document equal to where it began.
    if (aborted || *before == session.document()) return;
    undoStack.push(
        new DocumentCommand(session, std::move(*before), session.document(), name, mergeId, generation));
}

void History::abort() {
    if (depth == 0 || --depth > 0) return;
    stepAborted = false;
    startOfStep.reset();
}

void History::notePreview() {
    // Only the first preview outside a step is remembered, so repeated previews still undo to
    // before all of them.
    if (!beforePreview && depth == 0) beforePreview = session.document();
}

std::optional<CollageDocument> History::takePreview() {
    std::optional<CollageDocument> before = std::move(beforePreview);
    beforePreview.reset();
    return before;
}

void History::clear() {
    session.interruptGesture(false);
    undoStack.clear();
    beforePreview.reset();
    // An open step will not be recorded, and the new generation keeps later steps from merging
    // into older ones.
    stepAborted = depth > 0;
    ++generation;
}

} // namespace tessaly
