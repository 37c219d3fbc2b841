// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/canvas_editor.h"

#include "session/history.h"

// The Classic menu and the page as a drop target.
namespace tessaly {

// Returns the cell the Classic menu acts on, or nothing when no menu should open. That happens in
// any other style, while a gesture runs, or on a right click over a caption, which also clears the
// caption selection. Otherwise the overlays are hidden and the cell under the point is selected,
// so the result is empty only when no cell lies there.
std::optional<int> CanvasEditor::beginContextMenu(QPoint p) {
    if (session.document().style != CollageStyle::Classic || gestureRunning()) return std::nullopt;
    if (session.captionAt(p)) {
        session.selectCaption(std::nullopt);
        return std::nullopt;
    }
    session.hideOverlays(true, false);
    session.selectCell(session.hitTestCell(p));
    return session.selectedCell();
}

// Split items need the selected cell to be more than 12 wide (or tall): a width of 12 disables
// Split L/R, 13 enables it. Merge needs only a selection, and any other id gives false.
bool CanvasEditor::menuItemEnabled(int item) const {
    const Cell* selected = cell(session.selectedCell());
    if (!selected) return false;
    const Cell& c = *selected;
    if (item == kMenuSplitLeftRight) return c.width > 12;
    if (item == kMenuSplitTopBottom) return c.height > 12;
    return item == kMenuMerge;
}

void CanvasEditor::runMenuItem(QPoint p, int item) {
    // The item is checked again against the current selection, so a disabled item changes nothing;
    // the menu's cell selection is cleared in every case.
    if (menuItemEnabled(item)) {
        if (item == kMenuMerge)
            session.record(tr("Merge"), [&] { session.mergeCell(p); });
        else {
            const SplitOrientation orientation =
                item == kMenuSplitLeftRight ? SplitOrientation::LeftRight : SplitOrientation::TopBottom;
            session.record(item == kMenuSplitLeftRight ? tr("Split L/R") : tr("Split T/B"),
                           [&] { session.splitCell(p, orientation); });
        }
    }
    endContextMenu();
}

void CanvasEditor::endContextMenu() {
    session.selectCell(std::nullopt);
}

// Selects the cell under the pointer. When something droppable is over a cell, it binds the frame
// adjuster in drop-highlight mode; otherwise the adjuster is unbound. A drag from this program is
// a move only when it came from a cell, and is refused off any cell.
Qt::DropAction CanvasEditor::dragOver(QPoint p, const QMimeData& data) {
    const std::optional<PhotoDrag> own = readPhotoDrag(data);
    const std::optional<int> target = session.hitTestCell(p);
    session.selectCell(target);
    if (target && (own || data.hasUrls())) {
        bindFrame(*target, true);
    } else {
        unbindIdle(parts.frameAdjuster);
    }
    emit overlaysChanged();
    if (!own) // files from another program fill the empty cells wherever they land on the page
        return data.hasUrls() || data.hasText() ? Qt::CopyAction : Qt::IgnoreAction;
    if (!target) return Qt::IgnoreAction;
    return own->sourceCell ? Qt::MoveAction : Qt::CopyAction;
}

void CanvasEditor::dragLeave() {
    unbindIdle(parts.frameAdjuster);
    session.selectCell(std::nullopt);
    emit overlaysChanged();
}

bool CanvasEditor::drop(QPoint p, const QMimeData& data) {
    // Clears the drop highlight and selection left by dragOver, whatever the drop turns out to be.
    dragLeave();
    const std::optional<int> target = session.hitTestCell(p);
    const std::optional<PhotoDrag> own = readPhotoDrag(data);
    if (!own) {
        // Said in the status bar when nothing could be placed.
        return session.dropForeignFiles(foreignDropFiles(data) + foreignDropRefused(data)).placed > 0;
    }
    if (!target) return false;
    if (!own->sourceCell) {
        // placeDroppedPhotos reports nothing, so success is read from whether the history stack
        // grew.
        const int before = session.history().stack().count();
        session.placeDroppedPhotos(own->paths, *target);
        return session.history().stack().count() != before;
    }
    // Only a cell of this collage that still holds the dragged photo is swapped.
    const Cell* source = cell(own->sourceCell);
    if (!source || own->paths.size() != 1 || source->path != own->paths.front()) return false;
    // Dropping a photo back on its own cell is accepted, with nothing to record.
    if (*own->sourceCell == *target) return true;
    session.record(tr("Swap Photos"), [&] { session.swapPhotos(*own->sourceCell, *target); });
    return true;
}

} // namespace tessaly
