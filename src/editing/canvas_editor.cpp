// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/canvas_editor.h"

#include "render/cell_painter.h"
#include "session/history.h"

#include <QPicture>

#include <array>
#include <cstdlib>

namespace tessaly {

namespace {

// Turns pointer and key events on the page into overlay gestures, caption and photo moves, photo
// drags and nudges, and keeps the marks and cursor in step. The press method picks who owns a
// gesture: first an overlay handle under the pointer (active), then a caption body (textDragging),
// then a cell (cellPressed). The move and release methods follow that choice, and release or
// cancelGesture clears it. The canvas's own moves run between the session's beginGesture and
// endGesture, so each gesture becomes one history entry. Only Ctrl and Shift count as flag keys;
// other modifiers are masked off.
constexpr Qt::KeyboardModifiers kFlagKeys = Qt::ControlModifier | Qt::ShiftModifier;

// The mouse-key flags as the gestures read them: the left button alone, or with exactly one
// of Ctrl and Shift.
struct Flags {
    bool leftOnly, leftCtrl, leftShift;
};

Flags flagsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    // The buttons must be exactly the left one, so left plus right reads as no flags. With left,
    // Ctrl and Alt held, keys is Ctrl and only leftCtrl is true.
    const bool left = buttons == Qt::LeftButton;
    const Qt::KeyboardModifiers keys = mods & kFlagKeys;
    return {left && keys == Qt::NoModifier, left && keys == Qt::ControlModifier,
            left && keys == Qt::ShiftModifier};
}

} // namespace

void CanvasEditor::unbindIdle(Overlay& o) {
    // A pressed overlay stays bound, so a running gesture keeps its mark.
    if (!o.isPressed()) o.unbind();
}

bool CanvasEditor::isShown(const Overlay& o) const {
    // The divider's mark hides without letting go of its node.
    return &o == &parts.splitAdjuster ? parts.splitAdjuster.isShown() : o.isBound();
}

void CanvasEditor::bindFrame(int cell, bool dropHighlight) {
    parts.frameAdjuster.setDropHighlight(dropHighlight);
    parts.frameAdjuster.bind(cell);
}

CanvasEditor::CanvasEditor(CollageSession& c, QObject* parent)
    : QObject(parent)
    , session(c)
    , parts(c) {
    connect(&session, &CollageSession::overlaysHideRequested, this, &CanvasEditor::onHideRequested);
    connect(&session, &CollageSession::splitOverlayHideRequested, this,
            [this] { unbindIdle(parts.splitAdjuster); });
    connect(&session, &CollageSession::gestureInterrupted, this, &CanvasEditor::onInterrupted);
    // The frame stays with the photo it was put on when the stacking order moves it.
    connect(&session, &CollageSession::selectedCellMoved, this, [this](int index) {
        // The frame is only rebound when it is already shown, so a reorder never brings back a
        // hidden frame.
        if (parts.frameAdjuster.isBound()) bindFrame(index, false);
        emit overlaysChanged();
    });
}

CanvasEditor::~CanvasEditor() = default;

const Cell* CanvasEditor::cell(std::optional<int> index) const {
    const CellList* cells = session.document().currentCells();
    // Returns null for no index, a negative or out-of-range index, or no cell list.
    if (!cells || !index || *index < 0 || *index >= int(cells->size())) return nullptr;
    return &(*cells)[size_t(*index)];
}

Overlay* CanvasEditor::overlayAt(QPoint p) {
    // The first shown overlay with a handle under the point wins, so a caption's handles take
    // presses over the marks beneath them.
    Overlay* const pressOrder[] = {&parts.textAdjuster, &parts.pictureAdjuster, &parts.frameAdjuster,
                                   &parts.splitAdjuster};
    for (Overlay* o : pressOrder)
        if (isShown(*o) && o->hitTest(p) != Handle::None) return o;
    return nullptr;
}

bool CanvasEditor::gestureRunning() const {
    return active || session.inGesture() || cellPressed || textDragging;
}

void CanvasEditor::onHideRequested(bool pictureAdjuster, bool frameAdjuster) {
    // Gestures ask for this at every step: only a mark that goes away needs the page redrawn.
    const auto shown = [this] {
        return std::array{parts.pictureAdjuster.isBound(), parts.frameAdjuster.isBound(),
                          parts.textAdjuster.isBound(), parts.selectionMark.isBound()};
    };
    const auto before = shown();
    // The text adjuster and selection mark are always asked to go; the other two only on request.
    if (pictureAdjuster) unbindIdle(parts.pictureAdjuster);
    if (frameAdjuster) unbindIdle(parts.frameAdjuster);
    unbindIdle(parts.textAdjuster);
    unbindIdle(parts.selectionMark);
    if (shown() != before) emit overlaysChanged();
}

void CanvasEditor::clearSelection() {
    session.hideOverlays(true, true);
    session.clearSelection();
}

void CanvasEditor::showTextOverlay() {
    // Binds only when a caption is selected, but always asks for a redraw.
    if (const std::optional<int> caption = session.selectedCaptionIndex()) parts.textAdjuster.bind(*caption);
    emit overlaysChanged();
}

void CanvasEditor::press(QPoint p) {
    // A release lost to another window (a modal dialog, a window switch) ends that gesture now.
    if (gestureRunning()) release(lastPointer);
    lastPointer = p;
    // An overlay may decline the press; the page then handles it below.
    if (Overlay* o = overlayAt(p); o && o->press(p)) {
        active = o;
        pointerShape = o->cursorFor(o->hitTest(p));
        return;
    }
    // A press not taken by a handle first clears the selection, so a press on empty page leaves
    // nothing selected.
    clearSelection();
    if (const std::optional<int> caption = session.captionAt(p)) {
        textDragging = true;
        dragPoint = p;
        session.selectCaption(caption);
        showTextOverlay();
        session.showCaptionSettings(caption); // the Text tab shows its settings
        return;
    }
    session.selectCell(session.hitTestCell(p));
    if (!session.selectedCell()) return;
    pressedCell = session.selectedCell();
    cellPressed = true;
    dragPoint = p;
    // A Free cell gets the frame adjuster; the other styles get only the selection mark.
    if (session.document().style == CollageStyle::Free) {
        bindFrame(*pressedCell, false);
    } else {
        parts.selectionMark.bind(*pressedCell);
    }
    emit overlaysChanged();
}

bool CanvasEditor::overThreshold(QPoint p) const {
    // The limit is strict on each axis: (5, 5) away does not count, (6, 0) does.
    return std::abs(p.x() - dragPoint.x()) > kDragThreshold ||
           std::abs(p.y() - dragPoint.y()) > kDragThreshold;
}

void CanvasEditor::move(QPoint p, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    const Flags f = flagsOf(buttons, mods);
    lastPointer = p;
    if (active) {
        // Left with Shift turns snapping on while the handle moves.
        active->setSnap(f.leftShift);
        active->move(p, f.leftOnly);
        emit overlaysMoved();
        return;
    }
    if (textDragging && f.leftOnly) {
        moveCaption(p);
        return;
    }
    const CollageStyle style = session.document().style;
    const Cell* pressed = cellPressed ? cell(pressedCell) : nullptr;
    if (style == CollageStyle::Grid || style == CollageStyle::Classic || style == CollageStyle::Fit) {
        if (pressed && f.leftOnly) {
            // In these styles a pressed photo becomes a drag to another cell once it passes the
            // threshold; an empty cell never drags.
            if (pressed->hasPhoto() && overThreshold(p)) startPhotoDrag(*pressedCell);
        } else if (style == CollageStyle::Classic && buttons == Qt::NoButton) {
            hoverClassic(p);
            return;
        }
    } else if (style == CollageStyle::Free && pressed) {
        // In Free style a pressed cell moves with the left button alone, or starts a drag with
        // Ctrl or Shift. It returns before the hover cursor is updated.
        session.hideOverlays(true, true);
        if (f.leftOnly)
            moveFreePhoto(p);
        else if ((f.leftCtrl || f.leftShift) && pressed->hasPhoto() && overThreshold(p))
            startPhotoDrag(*pressedCell);
        return;
    }
    if (buttons == Qt::NoButton) updateHoverCursor(p);
}

void CanvasEditor::updateHoverCursor(QPoint p) {
    pointerShape.reset();
    if (Overlay* o = overlayAt(p)) pointerShape = o->cursorFor(o->hitTest(p));
}

void CanvasEditor::hoverClassic(QPoint p) {
    updateHoverCursor(p);
    // A handle's cursor takes priority over the divider.
    if (pointerShape) return;
    if (const std::optional<int> node = splitNodeAt(session.document(), p)) {
        parts.splitAdjuster.place(*node);
        pointerShape = dividerCursor(session.document(), *node);
    } else {
        parts.splitAdjuster.hide();
    }
    emit overlaysChanged();
}

void CanvasEditor::moveFreePhoto(QPoint p) {
    if (!cell(pressedCell)) return;
    const int index = *pressedCell;
    session.beginGesture();
    // The drag snapshot is taken only at the first step.
    if (!session.inDragSnapshot()) session.beginDragSnapshot(index);
    const CellDrawContext ctx = session.drawContext();
    const CellPicture* picture = session.cellPicture(index);
    // The old bounds are taken before the move so that the repaint covers both places.
    const QRect before = screenCellBounds(*cell(index), ctx, picture);
    session.moveCell(index, p - dragPoint);
    // Each step moves by the distance from the last one: from (10, 10) to (13, 12) moves the photo
    // by (3, 2).
    dragPoint = p;
    pointerShape = Qt::SizeAllCursor;
    // Only where the photo was and is changes; the release redraws the whole page.
    session.requestRepaint(before.united(screenCellBounds(*cell(index), ctx, picture)));
}

void CanvasEditor::moveCaption(QPoint p) {
    const std::optional<int> caption = session.selectedCaptionIndex();
    // The index is read before the check, and is used only once a caption is known to exist.
    if (!session.selectedCaption()) return;
    session.beginGesture();
    if (session.document().style == CollageStyle::Free && !session.inTextSnapshot())
        session.beginTextSnapshot();
    session.moveCaption(*caption, p - dragPoint);
    dragPoint = p;
    pointerShape = Qt::SizeAllCursor;
    session.requestRepaint();
    // Idle marks are hidden while the caption moves; release rebinds its adjuster.
    onHideRequested(true, true);
}

void CanvasEditor::startPhotoDrag(int index) {
    // The drag loop swallows the release: a move that ran before it ends here.
    if (session.inGesture()) session.endGesture(tr("Move Photo"));
    session.endSnapshots();
    // Cleared so that the release the drag loop swallows is not needed to end the press.
    cellPressed = false;
    const Cell* c = cell(index);
    if (!c || !c->hasPhoto()) return;
    emit photoDragRequested(PhotoDrag{index, {c->path}});
}

void CanvasEditor::release(QPoint p) {
    if (active) {
        Overlay* o = active;
        // Cleared before the overlay's release, so nothing it triggers sees a gesture still
        // running.
        active = nullptr;
        o->release(p);
        pointerShape = o->isBound() ? o->cursorFor(o->hitTest(p)) : std::nullopt;
        emit overlaysChanged();
        return;
    }
    if (cellPressed) {
        cellPressed = false;
        // A press and release with no move made no gesture, so no history entry is added.
        if (session.inGesture()) session.endGesture(tr("Move Photo"));
        rebindAfterGesture();
    }
    if (textDragging) {
        textDragging = false;
        if (session.inGesture()) session.endGesture(tr("Move Text"));
        showTextOverlay();
    }
    session.endSnapshots();
    pointerShape.reset();
    emit overlaysChanged();
}

void CanvasEditor::rebindAfterGesture() {
    if (session.document().style == CollageStyle::Free && cell(pressedCell)) bindFrame(*pressedCell, false);
}

void CanvasEditor::doubleClick(QPoint p) {
    clearSelection();
    if (const std::optional<int> caption = session.captionAt(p)) {
        session.selectCaption(caption);
        emit editTextRequested(*caption);
        return;
    }
    session.selectCell(session.hitTestCell(p));
    const Cell* c = cell(session.selectedCell());
    // Only a cell with a photo gets the picture adjuster.
    if (c && c->hasPhoto()) parts.pictureAdjuster.bind(*session.selectedCell());
    emit overlaysChanged();
}

void CanvasEditor::onInterrupted(bool keep) {
    if (!gestureRunning()) return;
    // Keep ends the gesture like a release at the last pointer position; otherwise it is given up.
    if (keep)
        release(lastPointer);
    else
        cancelGesture();
}

void CanvasEditor::cancelGesture() {
    if (active) {
        Overlay* o = active;
        active = nullptr;
        o->cancel();
        // A divider given up is no longer under the pointer's attention.
        if (o == &parts.splitAdjuster) parts.splitAdjuster.hide();
    } else {
        // The session drops the move; the marks are then put back on the pressed cell or caption.
        session.cancelGesture();
        if (cellPressed) rebindAfterGesture();
        if (textDragging) showTextOverlay();
    }
    cellPressed = false;
    textDragging = false;
    pointerShape.reset();
    emit overlaysChanged();
}

bool CanvasEditor::keyPress(int key, Qt::KeyboardModifiers mods, bool autoRepeat) {
    (void)autoRepeat;
    switch (key) {
    case Qt::Key_Escape:
        // Escape is always taken: it gives up a running gesture, or else clears the selection and
        // the divider.
        if (gestureRunning())
            cancelGesture();
        else {
            clearSelection();
            parts.splitAdjuster.hide();
            emit overlaysChanged();
        }
        return true;
    case Qt::Key_Delete:
        // Delete is not taken during a gesture.
        if (gestureRunning()) return false;
        if (session.selectedCaptionIndex()) {
            emit deleteTextRequested();
            return true;
        }
        if (session.document().style == CollageStyle::Free && session.selectedCell()) {
            emit deletePhotoRequested();
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        if (!session.selectedCaptionIndex() || gestureRunning()) return false;
        emit editTextRequested(*session.selectedCaptionIndex());
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (session.document().style != CollageStyle::Free || !cell(session.selectedCell()) ||
            gestureRunning())
            return false;
        // Shift steps 10 pixels; Shift+Left gives nudge(-10, 0).
        const int step = (mods & Qt::ShiftModifier) ? 10 : 1;
        nudge(key == Qt::Key_Left    ? -step
              : key == Qt::Key_Right ? step
                                     : 0,
              key == Qt::Key_Up     ? -step
              : key == Qt::Key_Down ? step
                                    : 0);
        return true;
    }
    default:
        return false;
    }
}

void CanvasEditor::keyRelease(int key, bool autoRepeat) {
    // Auto-repeat releases are skipped, so a held key keeps merging; a real release ends the
    // merge, and the next press starts a new entry.
    if (autoRepeat) return;
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down)
        session.history().breakMerge();
}

void CanvasEditor::nudge(int dx, int dy) {
    // The caller has already checked that a selected Free cell exists.
    const int index = *session.selectedCell();
    session.record(
        tr("Move Photo"), [&] { session.moveCell(index, QPoint(dx, dy)); }, kNudgeMergeId);
    bindFrame(index, false);
    session.requestRepaint();
    emit overlaysChanged();
}

QRect CanvasEditor::overlayArea() const {
    // Recorded rather than computed per overlay, so that the area always matches the drawing.
    QPicture marks;
    // Drawing into a QPicture gives the exact bounds of every overlay painted.
    QPainter g(&marks);
    paintOverlays(g);
    g.end();
    const QRect drawn = marks.boundingRect();
    // Antialiased and cosmetic strokes reach a little past their geometry.
    return drawn.isEmpty() ? QRect() : drawn.adjusted(-2, -2, 2, 2);
}

void CanvasEditor::paintOverlays(QPainter& g) const {
    // The selection mark is painted first and the text adjuster last, on top.
    const Overlay* const paintOrder[] = {&parts.selectionMark, &parts.frameAdjuster, &parts.pictureAdjuster,
                                         &parts.splitAdjuster, &parts.textAdjuster};
    for (const Overlay* o : paintOrder)
        if (isShown(*o)) {
            // Saving and restoring keeps one overlay's pen and transform from reaching the next.
            g.save();
            o->paint(g);
            g.restore();
        }
}

} // namespace tessaly
