// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUndoCommand>
#include <QUndoStack>

#include <optional>

#include "model/collage_document.h"

namespace tessaly {

class CollageSession;

// How many steps Undo can go back.
inline constexpr int kHistoryLimit = 200;

// One user-level step: the whole document before and after. Copying a document copies no
// pixels, so a step costs little more than its cell and caption lists.
class DocumentCommand : public QUndoCommand {
public:
    DocumentCommand(CollageSession& session, CollageDocument before, CollageDocument after,
                    const QString& name, int mergeId, int generation);

    void undo() override;
    void redo() override;
    // Steps of one control (a slider drag) share an id and merge while the drag lasts.
    int id() const override { return mergeId; }
    bool mergeWith(const QUndoCommand* other) override;

    const CollageDocument& before() const { return start; }
    const CollageDocument& after() const { return end; }

private:
    friend class History;
    CollageSession& session;
    CollageDocument start, end;
    int mergeId;
    int generation;
    bool applied = true; // pushed after the change was made: the first redo has nothing to do
};

// The session's undo history around one canvas. A step begins before an operation and is
// committed after it; nested steps fold into the outermost, and a step that changed nothing
// records nothing.
class History {
public:
    explicit History(CollageSession& session);

    QUndoStack& stack() { return undoStack; }
    const QUndoStack& stack() const { return undoStack; }

    void begin();
    void commit(const QString& name, int mergeId = -1);
    // Drops the step begun last without recording it (a gesture given up with Escape).
    void abort();
    // Ends the current run of merging steps (the slider was released).
    void breakMerge() { ++generation; }
    // A live preview is about to change the document: the next step starts from before it.
    void notePreview();
    // The collage as it was before a live preview that nothing chose, which ends the preview.
    std::optional<CollageDocument> takePreview();
    // Forgets every step (a new or opened collage).
    void clear();
    // Set while a step is being undone or redone, so that the restore is not itself recorded.
    bool isRestoring() const { return restoring > 0; }

private:
    friend class DocumentCommand;
    // What follows a step on its own (the cells refitted once control returns to the event
    // loop, a window resized) belongs to the last step: its "after" becomes the document as
    // the next step or an undo finds it, so undo and redo always meet the documents the user saw.
    void absorbDrift();
    CollageSession& session;
    QUndoStack undoStack;
    int depth = 0;
    int generation = 0;
    bool stepAborted = false;
    int restoring = 0;
    std::optional<CollageDocument> startOfStep;
    std::optional<CollageDocument> beforePreview;
};

} // namespace tessaly
