// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/collage_session.h"

#include "model/page_size.h"

namespace tessaly {

// The request's settings are copied onto the document first; the photos are appended to
// pendingPhotos before enterStyle runs, and the captions are added only after it, once the chosen
// style exists.
void CollageSession::build(const CollageRequest& r) {
    fixedSeed = r.seed;
    screenArea = QRect(); // nothing here is shown on a screen: no screen caches
    doc.clientWidth = r.view.width();
    doc.clientHeight = r.view.height();
    doc.marginLeft = r.margins.left();
    doc.marginTop = r.margins.top();
    doc.marginRight = r.margins.right();
    doc.marginBottom = r.margins.bottom();
    doc.spacingX = doc.spacingY = r.spacing;
    doc.transparent = r.transparent;
    doc.backgroundColor = r.background;
    // Whether it could be read is known once the page is drawn.
    if (!r.backgroundImage.isEmpty())
        setBackgroundImage(r.backgroundImage,
                           r.backgroundTiled ? BackgroundImageMode::Tiled : BackgroundImageMode::Stretched);
    // The crop percent is clamped to 0..kMaxFitCrop and stored in every style, but the Fit layout
    // is only redone when the document is already in the Fit style.
    setFitCrop(r.cropTolerance);
    setBorderEnabled(r.border);
    setBorder(r.borderWidth, r.borderColor);
    setShadowEnabled(r.shadow);
    setShadow(r.shadowOffset.x(), r.shadowOffset.y(), r.shadowColor);
    doc.smartFraming = r.smartFraming;
    // Appended, not replaced: photos already waiting in pendingPhotos stay ahead of the request's
    // photos.
    pendingPhotos.insert(pendingPhotos.end(), r.photos.begin(), r.photos.end());
    enterStyle(r);
    addCaptions(r.captions, r.captionBoxes);
}

// Any style other than Grid, Classic or Fit falls to Free, and only that branch applies the
// optional shape, using the same r.count.
void CollageSession::enterStyle(const CollageRequest& r) {
    switch (r.style) {
    case CollageStyle::Grid:
        enterGrid(r.rows, r.cols, r.spacing);
        break;
    case CollageStyle::Classic:
        enterClassic(r.count, r.spacing);
        break;
    case CollageStyle::Fit:
        enterFit(r.count, r.spacing);
        break;
    default:
        enterFree(r.count);
        if (r.shape) setShape(*r.shape, r.count);
        break;
    }
}

// A custom size is stored only for kPresetCustom; choosing any other preset leaves the earlier
// customWidth and customHeight as they were.
void CollageSession::choosePage(int preset, QSize custom) {
    doc.pagePreset = preset;
    if (preset != kPresetCustom) return;
    doc.customWidth = custom.width();
    doc.customHeight = custom.height();
}

// Nothing is added when the list is empty or the current style gives no caption list; `boxes` can
// only turn the text background on, never off.
void CollageSession::addCaptions(const std::vector<Caption>& items, bool boxes) {
    if (items.empty() || !doc.textsOf(doc.style)) return;
    if (boxes) doc.textBackgroundEnabled = true;
    for (const Caption& c : items)
        addCaption(c);
}

// Photo i goes to cell i in list order; photos beyond the cell count are ignored. With 3 cells, 2
// photos and keepOthers false, cells 0 and 1 take the photos and cell 2 loses its photo if it had
// one.
void CollageSession::replacePhotos(const std::vector<PendingPhoto>& photos, bool keepOthers) {
    CellList* cells = doc.currentCells();
    if (!cells) return;
    const CellDrawContext ctx = drawContext();
    for (size_t i = 0; i < cells->size(); ++i) {
        Cell& c = (*cells)[i];
        if (i < photos.size()) {
            const PendingPhoto& p = photos[i];
            c.assignPhoto(p.path, p.image, p.imageWidth, p.imageHeight, ctx);
        } else if (!keepOthers && c.hasPhoto()) {
            c.clearPhoto();
        }
    }
}

} // namespace tessaly
