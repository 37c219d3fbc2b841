// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/collage_session.h"

#include "io/image_io.h"

#include "layout/classic_layout.h"
#include "layout/fill_shuffle.h"
#include "layout/free_layout.h"
#include <QHash>

#include <algorithm>

namespace tessaly {

// The outgoing style's photos are collected first, unless there was no style (None); only the
// style is recorded here, and callers lay out afterwards.
void CollageSession::switchStyle(CollageStyle s) {
    if (doc.style != CollageStyle::None) collectPhotos(doc.style);
    doc.style = s;
}

// Classic and Free are counted styles: no rows and columns.
void CollageSession::enterCounted(CollageStyle s, int count) {
    switchStyle(s);
    // Rows and columns of -1 mark a layout that is not a grid.
    doc.rows = doc.cols = -1;
    doc.photoCount = count;
    layoutStyle(s, LayoutMode::New);
    emit documentChanged();
}

void CollageSession::enterGrid(int newRows, int newCols, int spacing) {
    // Re-entering Grid returns before spacing is touched, so the current spacing and size stay as
    // they are.
    if (doc.style == CollageStyle::Grid) return;
    doc.spacingX = doc.spacingY = spacing;
    setGridSize(newRows, newCols);
}

void CollageSession::setGridSize(int newRows, int newCols) {
    // Coming from another style builds a fresh grid (New) with photoCount -1; within Grid, only a
    // changed size relays out (Count); documentChanged is emitted in every case, even when nothing
    // changed.
    if (doc.style != CollageStyle::Grid) {
        switchStyle(CollageStyle::Grid);
        doc.photoCount = -1;
        doc.rows = newRows;
        doc.cols = newCols;
        layoutGrid(LayoutMode::New);
    } else if (newRows != doc.rows || newCols != doc.cols) {
        doc.rows = newRows;
        doc.cols = newCols;
        layoutGrid(LayoutMode::Count);
    }
    emit documentChanged();
}

void CollageSession::enterClassic(int count, int spacing) {
    // As with Grid, re-entering Classic keeps its spacing and count.
    if (doc.style == CollageStyle::Classic) return;
    doc.spacingX = doc.spacingY = spacing;
    enterCounted(CollageStyle::Classic, count);
}

void CollageSession::setStyleCount(CollageStyle s, int count) {
    // A new style is entered and laid out afresh; the same style with a new count is laid out
    // again for the count; the same count changes nothing and emits nothing.
    if (doc.style != s) {
        enterCounted(s, count);
    } else if (count != doc.photoCount) {
        doc.photoCount = count;
        layoutStyle(s, LayoutMode::Count);
    }
}

void CollageSession::setClassicCount(int count) {
    setStyleCount(CollageStyle::Classic, count);
}

void CollageSession::enterFree(int count) {
    const bool shaped = doc.circularShape || doc.heartShape;
    // When entering from another style, the requested count is stored before any scatter runs.
    if (doc.style != CollageStyle::Free) doc.photoCount = count;
    if (shaped) {
        // Leaving a shape scatters the cells again.
        doc.circularShape = doc.heartShape = false;
        LayoutContext ctx = layoutContext();
        scatterFree(doc, ctx);
        requestRepaint();
    }
    if (doc.style != CollageStyle::Free) enterCounted(CollageStyle::Free, count);
}

void CollageSession::setFreeCount(int count) {
    if (doc.style != CollageStyle::Free) {
        enterCounted(CollageStyle::Free, count);
    } else if (count != doc.photoCount) {
        doc.photoCount = count;
        layoutFree(LayoutMode::Count);
    } else if (doc.circularShape || doc.heartShape) {
        layoutFree(LayoutMode::Shape);
    }
}

void CollageSession::setShape(FreeShape shape, int count) {
    // Any shape other than Circular selects the heart flag; the two shapes exclude each other, and
    // picking the active one returns early.
    bool& flag = shape == FreeShape::Circular ? doc.circularShape : doc.heartShape;
    bool& other = shape == FreeShape::Circular ? doc.heartShape : doc.circularShape;
    if (flag) return;
    other = false;
    flag = true;
    setFreeCount(count);
}

void CollageSession::setSpacing(int spacing) {
    doc.spacingX = doc.spacingY = spacing;
    // refillPending is set before the Resize relayout, and both axes get the same spacing.
    refillPending = true;
    hideOverlays(true, true);
    relayout(LayoutMode::Resize);
}

void CollageSession::setMargins(int left, int top, int right, int bottom) {
    hideOverlays(true, true);
    clearSelection();
    doc.marginLeft = left;
    doc.marginTop = top;
    doc.marginRight = right;
    doc.marginBottom = bottom;
    refillPending = true;
    relayout(LayoutMode::Resize);
}

void CollageSession::shuffle() {
    // An empty collage returns before overlays or the selection are touched.
    if (doc.cellCount() == 0) return;
    hideOverlays(true, true);
    clearSelection();
    LayoutContext ctx = layoutContext();
    tessaly::shuffle(doc, ctx);
    requestRepaint();
}

void CollageSession::fill(const QStringList& paths, const std::function<void(int)>& progress) {
    hideOverlays(true, true);
    clearSelection();
    // The Fit style shows each photo once: it takes as many cells as there are photos.
    if (doc.style == CollageStyle::Fit && !paths.isEmpty()) {
        setFitCount(int(paths.size()));
        emit documentChanged();
    }
    // The cell list may be null; with no paths or no cells, progress still reaches 100.
    CellList* cells = doc.currentCells();
    if (paths.isEmpty() || !cells || cells->empty()) {
        if (progress) progress(100);
        return;
    }
    // Each distinct photo is decoded once, on all cores within one memory budget; repeats
    // share the working copy. Photos that cannot be read are left out and the choice made again
    // from the rest, so no cell is left blank while readable photos remain.
    QStringList readable = paths;
    QStringList unreadable;
    QHash<QString, PlacedPicture> decoded;
    QStringList chosen;
    // Example: 3 cells and paths A, B; the choice is A, B, A, and fresh is A, B. If B cannot be
    // read, readable becomes A, the next round chooses A, A, A, and every choice is decoded, so
    // the loop stops. If no path can be read, readable empties and the loop also stops.
    for (;;) {
        chosen = fillChoice(readable, int(cells->size()), random);
        QStringList fresh;
        for (const QString& p : chosen)
            if (!decoded.contains(p) && !fresh.contains(p)) fresh.push_back(p);
        const std::vector<PlacedPicture> pictures = picturesFor(fresh);
        for (qsizetype j = 0; j < fresh.size(); ++j) {
            if (pictures[size_t(j)].image.isNull()) {
                unreadable.push_back(fresh[j]);
                readable.removeAll(fresh[j]);
            } else {
                decoded.insert(fresh[j], pictures[size_t(j)]);
            }
        }
        if (readable.isEmpty() ||
            std::all_of(chosen.begin(), chosen.end(), [&](const QString& p) { return decoded.contains(p); }))
            break;
    }
    const CellDrawContext ctx = drawContext();
    const int N = int(cells->size());
    // This loop is skipped when nothing was readable. With N = 4, progress reports 0, 25, 50 and
    // 75, then 100 after the loop.
    for (int i = 0; i < N && !readable.isEmpty(); ++i) {
        if (progress) progress(i * 100 / N);
        Cell& c = (*cells)[i];
        const PlacedPicture picture = decoded.value(chosen[i]);
        // Each cell's rotation is reset before its new photo is assigned.
        c.pictureRotation = 0;
        c.assignPhoto(chosen[i], picture.image, picture.size.width(), picture.size.height(), ctx);
    }
    followPhotos();
    requestRepaint();
    if (progress) progress(100);
    // Unreadable photos are reported only after the cells are filled and repainted.
    reportUnreadable(unreadable);
    requestPictures();
}

void CollageSession::deleteSelectedPhoto() {
    if (!canDeleteSelectedPhoto()) return;
    hideOverlays(true, true);
    LayoutContext ctx = layoutContext();
    // An empty selection is passed on as -1.
    deletePhoto(doc, selected.cell.value_or(-1), ctx);
    selectCell(std::nullopt);
    requestRepaint();
}

void CollageSession::arrangeSelected(Arrange kind) {
    // nullopt means nothing moved: the selection, overlays and signals are left untouched.
    const std::optional<int> now = arrange(doc, selected.cell.value_or(-1), kind);
    if (!now) return;
    selectCell(now);
    hideOverlays(true, false);
    emit selectedCellMoved(*now);
    requestRepaint();
}

bool CollageSession::canSplitCell(QPointF p, SplitOrientation orientation) const {
    return tessaly::canSplitCell(doc, p, orientation);
}

void CollageSession::splitCell(QPointF p, SplitOrientation orientation) {
    // Only the LeftRight and TopBottom orientations are accepted.
    if (orientation != SplitOrientation::LeftRight && orientation != SplitOrientation::TopBottom) return;
    if (!canSplitCell(p, orientation)) return;
    hideOverlays(true, false);
    clearSelection();
    // The count signal and documentChanged fire even when splitCell returns no area to repaint.
    emit classicCountChanged(1, 0);
    LayoutContext ctx = layoutContext();
    if (const std::optional<QRect> area = tessaly::splitCell(doc, p, orientation, ctx)) requestRepaint(*area);
    emit documentChanged();
}

void CollageSession::mergeCell(QPointF p) {
    // Merging works only in Classic and only where a leaf cell lies under the point.
    if (doc.style != CollageStyle::Classic || leafAt(doc, p) < 0) return;
    hideOverlays(true, false);
    clearSelection();
    emit classicCountChanged(0, 1);
    LayoutContext ctx = layoutContext();
    if (const std::optional<QRect> area = tessaly::mergeCell(doc, p, ctx)) requestRepaint(*area);
    emit documentChanged();
}

bool CollageSession::moveDivider(int node, double ratio) {
    LayoutContext ctx = layoutContext();
    // When the divider cannot move, nothing is repainted and false is returned.
    if (!tessaly::moveDivider(doc, node, ratio, ctx)) return false;
    requestRepaint();
    return true;
}

} // namespace tessaly
