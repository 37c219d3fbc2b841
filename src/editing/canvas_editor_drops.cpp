// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/canvas_editor.h"

#include "session/history.h"

// The Classic menu and the page as a drop target.
namespace tessaly {

int CanvasEditor::beginContextMenu(QPoint p) {
    if (canvas.doc.style != CollageStyle::Classic || gestureRunning()) return -1;
    canvas.hitTestText(p);
    if (canvas.selectedText >= 0) {
        canvas.selectedText = -1;
        return -1;
    }
    canvas.hideOverlays(true, false);
    canvas.selectedIndex = canvas.hitTestCell(p);
    return canvas.selectedIndex;
}

bool CanvasEditor::menuItemEnabled(int item) const {
    const CellList* cells = canvas.doc.currentCells();
    const int i = canvas.selectedIndex;
    if (!cells || i < 0 || i >= int(cells->size())) return false;
    const CImgRect& c = (*cells)[i];
    if (item == kMenuSplitLeftRight) return c.width > 12;
    if (item == kMenuSplitTopBottom) return c.height > 12;
    return item == kMenuMerge;
}

void CanvasEditor::runMenuItem(QPoint p, int item) {
    if (menuItemEnabled(item)) {
        if (item == kMenuMerge)
            canvas.record(tr("Merge"), [&] { canvas.mergeCell(p); });
        else {
            const int orientation = item == kMenuSplitLeftRight ? kSplitLeftRight : kSplitTopBottom;
            canvas.record(item == kMenuSplitLeftRight ? tr("Split L/R") : tr("Split T/B"),
                          [&] { canvas.splitCell(p, orientation); });
        }
    }
    endContextMenu();
}

void CanvasEditor::endContextMenu() {
    canvas.selectedIndex = -1;
}

Qt::DropAction CanvasEditor::dragOver(QPoint p, const QMimeData& data) {
    const std::optional<PhotoDrag> own = readPhotoDrag(data);
    const int target = canvas.hitTestCell(p);
    canvas.selectedIndex = target;
    if (target >= 0 && (own || data.hasUrls())) {
        bindFrame(target, true);
    } else {
        unbindIdle(parts.frameAdjuster);
    }
    emit overlaysChanged();
    if (!own) // files from another program fill the empty cells wherever they land on the page
        return data.hasUrls() || data.hasText() ? Qt::CopyAction : Qt::IgnoreAction;
    if (target < 0) return Qt::IgnoreAction;
    return own->sourceCell >= 0 ? Qt::MoveAction : Qt::CopyAction;
}

void CanvasEditor::dragLeave() {
    unbindIdle(parts.frameAdjuster);
    canvas.selectedIndex = -1;
    emit overlaysChanged();
}

bool CanvasEditor::drop(QPoint p, const QMimeData& data) {
    dragLeave();
    canvas.dropTargetIndex = canvas.hitTestCell(p);
    const int target = canvas.dropTargetIndex;
    const std::optional<PhotoDrag> own = readPhotoDrag(data);
    if (!own) {
        // Said in the status bar when nothing could be placed.
        return canvas.dropForeignFiles(foreignDropFiles(data) + foreignDropRefused(data)).placed > 0;
    }
    if (target < 0) return false;
    if (own->sourceCell < 0) {
        const int before = canvas.history().stack().count();
        canvas.placeDroppedPhotos(own->paths, target);
        return canvas.history().stack().count() != before;
    }
    // Only a cell of this collage that still holds the dragged photo is swapped.
    const CImgRect* source = cell(own->sourceCell);
    if (!source || own->paths.size() != 1 || source->path != own->paths.front()) return false;
    if (own->sourceCell == target) return true;
    canvas.record(tr("Swap Photos"), [&] { canvas.swapPhotos(own->sourceCell, target); });
    return true;
}

} // namespace tessaly
