// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/collage_session.h"

#include "layout/fit_layout.h"

#include <algorithm>

namespace tessaly {

// Already being in Fit returns at once, so neither the spacing nor the count is changed then;
// otherwise the count is clamped to 0..kMaxFitPhotos.
void CollageSession::enterFit(int count, int spacing) {
    if (doc.style == CollageStyle::Fit) return;
    doc.spacingX = doc.spacingY = spacing;
    enterCounted(CollageStyle::Fit, std::clamp(count, 0, kMaxFitPhotos));
}

void CollageSession::setFitCount(int count) {
    setStyleCount(CollageStyle::Fit, std::clamp(count, 0, kMaxFitPhotos));
}

// An unchanged value returns early, so no layout is redone for it.
void CollageSession::setFitCrop(int percent) {
    percent = std::clamp(percent, 0, kMaxFitCrop);
    if (percent == doc.fitCrop) return;
    doc.fitCrop = percent;
    if (doc.style != CollageStyle::Fit) return;
    hideOverlays(true, true);
    layoutFit(LayoutMode::Resize);
}

// Outside the Fit style this does nothing; in Fit the overlays are hidden and the layout is redone
// for the current photos.
void CollageSession::followPhotos() {
    if (doc.style != CollageStyle::Fit) return;
    hideOverlays(true, true);
    layoutFit(LayoutMode::Resize);
}

// Returns the indices of the empty cells; only in Fit are cells added for the shortfall, and the
// new cells are taken to be the last indices of the list.
std::vector<int> CollageSession::roomForPhotos(int photos) {
    std::vector<int> empty;
    CellList* cells = doc.currentCells();
    if (!cells) return empty;
    for (size_t i = 0; i < cells->size(); ++i)
        if (!(*cells)[i].hasPhoto()) empty.push_back(int(i));
    if (doc.style != CollageStyle::Fit) return empty;
    // With 4 cells, 1 empty and 3 photos, `more` is 2 unless kMaxFitPhotos leaves less room;
    // photoCount becomes 6 and indices 4 and 5 are appended.
    const int more = std::min(photos - int(empty.size()), kMaxFitPhotos - int(cells->size()));
    if (more <= 0) return empty;
    doc.photoCount = int(cells->size()) + more;
    LayoutContext ctx = layoutContext();
    tessaly::layoutFit(doc, LayoutMode::Count, ctx);
    for (int i = 0; i < more; ++i)
        empty.push_back(doc.photoCount - more + i);
    emit documentChanged();
    return empty;
}

} // namespace tessaly
