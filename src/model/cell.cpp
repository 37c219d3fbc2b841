// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/cell.h"

#include "model/focus_crop.h"

#include <cmath>
#include <cstdlib>
#include <tuple>

namespace tessaly {

namespace {

// Cuts toward zero rather than down: 2.7 gives 2 and -2.7 gives -2. Every pixel position and size
// in this file is cut this way, never rounded.
int trunc(double v) {
    return static_cast<int>(v);
}

} // namespace

bool Cell::operator==(const Cell& o) const {
    auto key = [](const Cell& c) {
        return std::tie(c.x, c.y, c.width, c.height, c.cropToCell, c.rotation, c.rotationDelta,
                        c.pictureRotationDelta, c.index, c.path, c.imageWidth, c.imageHeight, c.pictureRect,
                        c.sourceRect, c.drawOffsetX, c.drawOffsetY, c.drawRect, c.pictureRotation, c.focus,
                        c.userFramed);
    };
    // The working copy is compared only as present or absent, so two cells holding different
    // decodes of the same path and size compare equal.
    return key(*this) == key(o) && image.isNull() == o.image.isNull();
}

void Cell::assignPhoto(const QString& newPath, const QImage& working, int w, int h,
                       const CellDrawContext& ctx, std::optional<PhotoFocus> knownFocus) {
    path = newPath;
    image = working;
    // A null copy gets a zero size, which makes fitToCell and updateScale leave the framing as it
    // is.
    imageWidth = working.isNull() ? 0 : w;
    imageHeight = working.isNull() ? 0 : h;
    focus = std::move(knownFocus);
    userFramed = false;
    // The cell waits for a focus only when none was given and there is a photo to look at.
    awaitingFocus = !focus && !path.isEmpty();
    refit(ctx);
}

void Cell::takeFocus(const PhotoFocus& f, const CellDrawContext& ctx) {
    // The cell is reframed at most once, and only while it still waits, the user has not framed it
    // by hand, and the focus differs from the one its crop was made with.
    const bool reframe = awaitingFocus && !userFramed && focus != f;
    focus = f;
    awaitingFocus = false;
    if (reframe) refit(ctx);
}

void Cell::clearPhoto() {
    path.clear();
    image = QImage();
    imageWidth = imageHeight = 0;
    focus.reset();
    userFramed = awaitingFocus = false;
}

void Cell::refit(const CellDrawContext& ctx) {
    if (image.isNull()) return;
    fitToCell(ctx);
    updateScale();
}

// Degenerate boxes fall back to the cover window. For example, with a 4000x3000 photo and an old
// window of 1000x1000, coverW is 3000 and the zoom is 3. A new 3000x2000 cover then gives a
// 1000x667 window about the old centre.
IntBox Cell::keptUserCrop(const IntBox& was, const IntBox& cover) const {
    if (was.w <= 0 || was.h <= 0 || cover.w <= 0 || cover.h <= 0) return cover;
    // The zoom is how much smaller the user's window is than the cover window of its own shape.
    const double aspect = double(was.w) / was.h;
    const double coverW = std::min(double(imageWidth), imageHeight * aspect);
    const double zoom = std::max(1e-3, coverW / was.w);
    const double w = cover.w / zoom;
    const double h = cover.h / zoom;
    double left = was.x + was.w / 2.0 - w / 2;
    double top = was.y + was.h / 2.0 - h / 2;
    // A window the user kept on the photo stays on it; one panned past the edge stays as it was.
    const bool inside =
        was.x >= 0 && was.y >= 0 && was.x + was.w <= imageWidth && was.y + was.h <= imageHeight;
    // The clamp runs only when the window fits the photo; otherwise its upper bound would fall
    // below zero.
    if (inside && w <= imageWidth && h <= imageHeight) {
        left = std::clamp(left, 0.0, imageWidth - w);
        top = std::clamp(top, 0.0, imageHeight - h);
    }
    // Sizes are at least 1, so the later divisions by sourceRect.w and sourceRect.h never meet
    // zero.
    return {int(std::lround(left)), int(std::lround(top)), std::max(1, int(std::lround(w))),
            std::max(1, int(std::lround(h)))};
}

void Cell::fitToCell(const CellDrawContext& ctx) {
    if (image.isNull() || imageWidth <= 0 || imageHeight <= 0) return;
    const int iw = imageWidth;
    const int ih = imageHeight;
    if (cropToCell) {
        const IntBox previous = sourceRect;
        const int w = trunc(width);
        const int h = trunc(height);
        const double ra = double(iw) / ih;
        // A zero-height cell makes rc NaN, so every comparison fails and the last branch empties
        // the crop.
        const double rc = h != 0 ? double(w) / h : std::nan("");
        if (ra == rc) {
            sourceRect = {0, 0, iw, ih};
        } else if (ra < rc) {
            // The photo is wider than it is tall relative to the cell, so a centred band of full
            // width is kept. For a 3000x3000 photo in a 200x100 cell, rc is 2, g is 1500, top is
            // 750 and the height is 1500.
            const int g = trunc(iw / rc);
            const int top = (ih - g) / 2;
            sourceRect = {0, top, iw, (ih + g) / 2 - top};
        } else if (ra > rc) {
            const int g = trunc(rc * ih);
            const int left = (iw - g) / 2;
            sourceRect = {left, 0, (iw + g) / 2 - left, ih};
        } else {
            sourceRect = {};
            return;
        }
        const IntBox cover = sourceRect;
        // A hand framing outranks the focus; without either, the centred cover window stays.
        if (userFramed)
            sourceRect = keptUserCrop(previous, cover);
        else if (ctx.smartFraming && focus)
            sourceRect = focusedCrop(cover, iw, ih, *focus);
    } else {
        // Without cropping, the cell's width follows the photo's aspect at its height, about the
        // same centre. For example, a cell 100 high and 100 wide with a 4000x3000 photo becomes
        // 133 wide, and x moves 16.5 left.
        const int g = trunc(height * double(imageWidth) / imageHeight);
        const double d = (g - width) * 0.5;
        x = float(x - d);
        width = float(width + 2 * d);
        pictureRect = sourceRect = {0, 0, imageWidth, imageHeight};
    }
}

void Cell::updateScale() {
    if (image.isNull() || sourceRect.w == 0 || sourceRect.h == 0) return;
    // Scales run from photo pixels to cell units per axis. drawOffset is where the crop's corner
    // lies, and drawRect is the whole photo at that scale.
    const double sx = width / double(sourceRect.w);
    const double sy = height / double(sourceRect.h);
    drawOffsetX = trunc(sx * sourceRect.x);
    drawOffsetY = trunc(sy * sourceRect.y);
    drawRect = QRectF(0, 0, sx * imageWidth, sy * imageHeight);
}

IntRect Cell::pictureExtent() const {
    const IntBox& r = cropToCell ? sourceRect : pictureRect;
    // With no crop, the extent is simply the cell's own rectangle.
    if (r.w == 0 || r.h == 0) return {trunc(x), trunc(y), trunc(x + width), trunc(y + height)};
    const double sx = width / double(r.w);
    const double sy = height / double(r.h);
    IntRect e;
    // This is the page rectangle the whole photo would cover so that its crop lands exactly on the
    // cell.
    e.left = trunc(x - sx * r.x);
    e.top = trunc(y - sy * r.y);
    e.right = trunc(sx * imageWidth + e.left);
    e.bottom = trunc(sy * imageHeight + e.top);
    return e;
}

namespace {

// The part of the working copy that the cell spans when the whole photo covers `r`.
IntBox boxFromExtent(const Cell& c, const IntRect& r) {
    // This undoes pictureExtent; an empty extent yields an empty box.
    const int rw = r.width();
    const int rh = r.height();
    if (rw == 0 || rh == 0) return {};
    return {trunc(c.imageWidth * double(trunc(c.x - r.left)) / rw),
            trunc(c.imageHeight * double(trunc(c.y - r.top)) / rh),
            trunc(c.imageWidth * double(c.width) / rw), trunc(c.imageHeight * double(c.height) / rh)};
}

} // namespace

void Cell::setPictureExtent(const IntRect& r) {
    // An empty extent is ignored and does not mark the cell as framed.
    if (r.width() == 0 || r.height() == 0) return;
    userFramed = true;
    awaitingFocus = false;
    if (cropToCell) {
        sourceRect = boxFromExtent(*this, r);
    } else {
        pictureRect = boxFromExtent(*this, r);
        const int sw = trunc(imageWidth * (width / double(r.width())));
        const int sh = trunc(imageHeight * (height / double(r.height())));
        // The visible window is centred on the part of the photo that the cell spans.
        sourceRect = {pictureRect.x + pictureRect.w / 2 - sw / 2, pictureRect.y + pictureRect.h / 2 - sh / 2,
                      sw, sh};
    }
    updateScale();
}

void Cell::panPicture(int u, int v, const IntRect& r) {
    if (r.width() == 0 || r.height() == 0) return;
    userFramed = true;
    awaitingFocus = false;
    pictureRect = boxFromExtent(*this, r);
    // Page pixels become photo pixels by the ratio of the photo's size to the extent's size, with
    // no clamping to the photo.
    sourceRect.x += trunc(imageWidth * double(u) / r.width());
    sourceRect.y += trunc(imageHeight * double(v) / r.height());
    updateScale();
}

IntRect Cell::repaintRect(const CellDrawContext& ctx) const {
    // A cropped cell needs only its rectangle plus 2 pixels. Otherwise the square's side is the
    // diagonal of the cell with both frames and shadows, so it covers any rotation.
    if (cropToCell) return {trunc(x - 2), trunc(y - 2), trunc(x + width + 2), trunc(y + height + 2)};
    const double a = 2.0 * std::abs(ctx.shadowDy) + (2.0 * ctx.frameWidth + height);
    const double b = 2.0 * std::abs(ctx.shadowDx) + (2.0 * ctx.frameWidth + width);
    const int side = trunc(std::sqrt(a * a + b * b) + 1);
    IntRect r;
    r.left = trunc(x + width / 2.0) - side / 2;
    r.top = trunc(y + height / 2.0) - side / 2;
    r.right = r.left + side;
    r.bottom = r.top + side;
    return r;
}

QTransform Cell::cellTransform(const QTransform& outer) const {
    const QPointF c = center();
    // This includes the rotation still being dragged (rotationDelta), not only the committed one.
    return rotateAbout(outer, rotation + rotationDelta, c.x(), c.y());
}

bool Cell::contains(QPointF p) const {
    bool invertible = false;
    const QTransform inv = cellTransform(QTransform()).inverted(&invertible);
    if (!invertible) return false;
    const QPointF q = inv.map(p);
    // Hit testing is half-open: the right and bottom edges fall outside.
    return q.x() >= x && q.x() < x + width && q.y() >= y && q.y() < y + height;
}

} // namespace tessaly
