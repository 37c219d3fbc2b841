// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/layout_context.h"

#include "layout/classic_layout.h"
#include "layout/fit_layout.h"
#include "layout/free_layout.h"
#include "layout/grid_layout.h"

#include <QDateTime>

namespace tessaly {

// A fixed seed repeats the same layout. Otherwise the seed is the current second, so two seedings
// within one second give the same sequence.
void LayoutContext::seedRandom() {
    random.seed(fixedSeed ? *fixedSeed : static_cast<std::uint32_t>(QDateTime::currentSecsSinceEpoch()));
}

void renumber(CellList& cells) {
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i].index = int(i);
}

// Nothing happens when there is no pending list, when it is empty, or when the style has no cell
// list. Cell a takes pending photo a. Pending photos beyond the number of cells are dropped when
// the list is cleared, so a second call finds nothing to do.
void assignPendingPhotos(CollageDocument& d, CollageStyle s, LayoutContext& ctx) {
    CellList* cells = d.cellsOf(s);
    if (!ctx.pending || ctx.pending->empty() || !cells) return;
    const std::vector<PendingPhoto>& pending = *ctx.pending;
    for (size_t a = 0; a < cells->size(); ++a) {
        Cell& c = (*cells)[a];
        // Every cell's picture rotation is reset, including cells that keep no photo.
        c.pictureRotation = 0;
        if (a < pending.size()) {
            const PendingPhoto& p = pending[a];
            c.assignPhoto(p.path, p.image, p.imageWidth, p.imageHeight, ctx.draw);
        } else if (!c.path.isEmpty()) {
            c.clearPhoto();
        }
    }
    ctx.pending->clear();
}

void rescaleTextItems(CollageDocument& d) {
    IntRect* recorded = d.areaOf(d.style);
    CaptionList* texts = d.textsOf(d.style);
    if (!recorded || !texts) return;
    const IntRect now = d.contentArea();
    // An area with no room is never recorded: the next usable one rescales from the last.
    if (!CollageDocument::hasRoom(now)) return;
    // This is a copy, because the recorded area is overwritten at the end.
    const IntRect before = *recorded;
    // When the recorded area had no room, there is nothing to scale from: the captions stay where
    // they are, and only today's area is recorded.
    if (CollageDocument::hasRoom(before)) {
        // For example, with a width going from 800 to 1200, sx is 1.5: a caption at x 200 (left 0)
        // moves to 300, and its width grows by the same factor.
        const double sx = double(now.width()) / before.width();
        const double sy = double(now.height()) / before.height();
        for (Caption& t : *texts) {
            const QSizeF old(t.width, t.height);
            t.x = float(now.left + sx * (t.x - before.left));
            t.width = float(sx * t.width);
            t.y = float(now.top + sy * (t.y - before.top));
            t.height = float(sy * t.height);
            // The font keeps its size, so a box squeezed by the page's new shape grows back
            // about its centre until every line fits again.
            t.holdText(QSizeF(d.clientWidth, d.clientHeight));
            keepOnPage(t.x, t.y, t.width, t.height, old, QSizeF(d.clientWidth, d.clientHeight));
        }
    }
    *recorded = now;
}

// Styles not listed here have no cell layout, so a relayout of them does nothing.
void relayout(CollageDocument& d, LayoutMode mode, LayoutContext& ctx) {
    switch (d.style) {
    case CollageStyle::Grid:
        layoutGrid(d, mode, ctx);
        break;
    case CollageStyle::Classic:
        layoutClassic(d, mode, ctx);
        break;
    case CollageStyle::Free:
        layoutFree(d, mode, ctx);
        break;
    case CollageStyle::Fit:
        layoutFit(d, mode, ctx);
        break;
    default:
        break;
    }
}

} // namespace tessaly
