// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/cell_painter.h"

#include "render/soft_shadow.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tessaly {

namespace {

// A plain cast truncates toward zero, not down: -1.5 gives -1.
int trunc(double v) {
    return static_cast<int>(v);
}

} // namespace

void drawCellShadow(QPainter& g, const Cell& c, const CellDrawContext& ctx, QRgb color) {
    if (!ctx.shadowActive()) return;
    const double fw = ctx.frameWidth;
    const double sx0 = c.x - fw + ctx.shadowDx;
    const double sy0 = c.y - fw + ctx.shadowDy;
    const double sw0 = c.width + 2 * fw;
    const double sh0 = c.height + 2 * fw;
    // The frame-widened rectangle, shifted by the shadow offset and padded by one pixel before and
    // two after, truncated to integers.
    const IntRect r{trunc(sx0 - 1), trunc(sy0 - 1), trunc(sx0 + sw0 + 2), trunc(sy0 + sh0 + 2)};
    const int W = r.width();
    const int H = r.height();
    // A shadow with no area is skipped.
    if (W <= 0 || H <= 0) return;
    // Blur width: half the sum of the offsets, no more than half the shorter side. A 300×200
    // shadow with offsets 6 and 4 gives min(100, 5) = 5.
    const int u = std::min(std::min(W, H) / 2, (std::abs(ctx.shadowDx) + std::abs(ctx.shadowDy)) / 2);
    // The same example gives max(6/300 + 0.05, 4/200 + 0.05) = 0.07. The value never exceeds 0.2.
    const double ramp = std::min(
        0.2, std::max(std::abs(ctx.shadowDx) / double(W) + 0.05, std::abs(ctx.shadowDy) / double(H) + 0.05));

    g.save();
    // Combined with the painter's transform, so a band's shift still applies.
    g.setTransform(c.cellTransform(ctx.pageTransform()), true);
    fillSoftShadow(g, r, u, color, ramp);
    g.restore();
}

void drawCellFrame(QPainter& g, const Cell& c, const CellDrawContext& ctx, QRgb color) {
    // No frame is drawn when it is off or zero wide.
    if (!ctx.frameOn || ctx.frameWidth == 0) return;
    const double fw = ctx.frameWidth;
    g.save();
    g.setTransform(c.cellTransform(ctx.pageTransform()), true);
    g.fillRect(QRectF(c.x - fw, c.y - fw, c.width + 2 * fw, c.height + 2 * fw), QColor::fromRgba(color));
    g.restore();
}

namespace {

// The picture's area is in fractions of the cell. Area (0.5, 0, 0.5, 1) in a 200×100 cell at (10,
// 20) gives (110, 20, 100, 100).
QRectF pictureRect(const Cell& c, const CellPicture& p) {
    return QRectF(c.x + p.area.x() * c.width, c.y + p.area.y() * c.height, p.area.width() * c.width,
                  p.area.height() * c.height);
}

} // namespace

void drawCellOnScreen(QPainter& g, const Cell& c, const CellDrawContext& ctx, const CellPicture* picture) {
    g.save();
    // A cell cropped to itself is drawn on screen without the cell's transform.
    if (!c.cropToCell) g.setTransform(c.cellTransform(QTransform()), true);
    if (picture && !picture->image.isNull()) {
        g.drawImage(pictureRect(c, *picture), picture->image);
    } else if (c.cropToCell || ctx.frameOrShadowActive()) {
        g.fillRect(c.rect(), QColor::fromRgba(kEmptyCellGrey));
    } else {
        g.setPen(QPen(QColor::fromRgba(kOutlineColor), kOutlineWidth));
        g.setBrush(Qt::NoBrush);
        g.drawRect(c.rect());
    }
    g.restore();
}

QRect screenCellBounds(const Cell& c, const CellDrawContext& ctx, const CellPicture* picture) {
    const double fw = ctx.frameOn ? ctx.frameWidth : 0;
    QRectF area(c.x - fw, c.y - fw, c.width + 2 * fw, c.height + 2 * fw);
    // The shadow adds its shifted copy, padded like the shadow drawn by drawCellShadow.
    if (ctx.shadowActive()) area |= area.translated(ctx.shadowDx, ctx.shadowDy).adjusted(-1, -1, 2, 2);
    if (picture && !picture->image.isNull()) area |= pictureRect(c, *picture);
    // Cropped cells are mapped through the page transform alone, the others through the cell's own
    // transform on top of it.
    const QTransform t = c.cropToCell ? ctx.pageTransform() : c.cellTransform(ctx.pageTransform());
    // Antialiased edges and rounding reach past the exact outline.
    return t.mapRect(area).toAlignedRect().adjusted(-2, -2, 2, 2);
}

namespace {

// Photo placement at full size, as the screen picture places it: the photo turns about its own
// centre and is panned inside the cell, then the cell turns about its centre.
QTransform pictureTransform(const Cell& c, const QTransform& page) {
    // Order of steps: pan by the negative draw offset, turn about the draw rectangle's centre,
    // move to the cell's corner, then apply the cell's transform.
    const QTransform inCell = rotateAbout(QTransform::fromTranslate(-c.drawOffsetX, -c.drawOffsetY),
                                          c.pictureRotation + c.pictureRotationDelta, c.drawRect.width() / 2,
                                          c.drawRect.height() / 2);
    return inCell * QTransform::fromTranslate(c.x, c.y) * c.cellTransform(page);
}

const QString kPlacedKey = QStringLiteral("tessaly-placed");

} // namespace

std::optional<AxisPlacement> axisPlacement(const Cell& c, const CellDrawContext& ctx,
                                           const QTransform& target) {
    if (c.image.isNull() || c.drawRect.isEmpty()) return std::nullopt;
    const QTransform cell = c.cellTransform(ctx.pageTransform()) * target;
    const QTransform picture = pictureTransform(c, ctx.pageTransform()) * target;
    const auto axisAligned = [](const QTransform& t) {
        // Only translation and scaling count, with both scales positive. A mirrored or turned
        // transform is refused.
        return t.type() <= QTransform::TxScale && t.m11() > 0 && t.m22() > 0;
    };
    if (!axisAligned(cell) || !axisAligned(picture)) return std::nullopt;
    return AxisPlacement{picture.mapRect(c.drawRect), cell.mapRect(c.rect())};
}

QImage placeOnPage(const QImage& photo, const AxisPlacement& placement, bool exact) {
    QImage placed = exact ? resampleOntoPage(photo, placement) : resampleOntoPageFast(photo, placement);
    // When resampling yields nothing, the photo comes back unmarked and is drawn through the
    // transform path instead.
    if (placed.isNull()) return photo;
    // The mark is stored as image text, which is what isPlacedOnPage reads.
    placed.setText(kPlacedKey, QStringLiteral("1"));
    return placed;
}

bool isPlacedOnPage(const QImage& image) {
    return !image.isNull() && !image.text(kPlacedKey).isEmpty();
}

bool drawsPhoto(const Cell& c, const CellDrawContext& ctx) {
    constexpr double kThinnest = 1.0 / 256;
    // NaN, infinity and anything under 1/256 pixel count as not showing.
    const auto shows = [](double v) { return std::isfinite(v) && v >= kThinnest; };
    const QSizeF e = fullSizeDrawExtent(c, ctx);
    return shows(std::abs(c.width * ctx.scaleX)) && shows(std::abs(c.height * ctx.scaleY)) &&
           shows(e.width()) && shows(e.height());
}

QSizeF fullSizeDrawExtent(const Cell& c, const CellDrawContext& ctx) {
    // Absolute scales, so a mirrored page still gives a positive extent.
    return QSizeF(c.drawRect.width() * std::abs(ctx.scaleX), c.drawRect.height() * std::abs(ctx.scaleY));
}

void drawCellFullSize(QPainter& g, const Cell& c, const CellDrawContext& ctx, QRgb frameColor,
                      const QImage& fullPhoto, const QTransform& placedToDevice) {
    // The frame is drawn first, under the photo, and outside the save/restore below.
    drawCellFrame(g, c, ctx, frameColor);
    g.save();
    // The painter's incoming transform, such as a band's shift, is composed under every cell
    // transform.
    const QTransform base = g.transform();
    const QTransform cell = c.cellTransform(ctx.pageTransform()) * base;
    g.setTransform(cell);
    // White under the cell, so the shadow or frame does not show through transparent parts of the
    // photo.
    if ((c.cropToCell && ctx.shadowActive()) || (!c.cropToCell && ctx.frameOrShadowActive()))
        g.fillRect(c.rect(), Qt::white);
    if (c.image.isNull() || !drawsPhoto(c, ctx)) {
    } else if (isPlacedOnPage(fullPhoto)) {
        // A placed photo is already in page pixels: only `placedToDevice` and its own offset
        // position it.
        g.setTransform(placedToDevice);
        g.drawImage(fullPhoto.offset(), fullPhoto);
    } else {
        // A null full-size photo falls back to the cell's working copy.
        const QImage& photo = fullPhoto.isNull() ? c.image : fullPhoto;
        const QTransform picture = pictureTransform(c, ctx.pageTransform()) * base;
        if (cell.isRotating()) {
            // A turned cell: the photo fills the cell as a texture, so the cell's edges are
            // anti-aliased like its frame (a clip path would cut them jagged).
            bool invertible = false;
            const QTransform toCell = cell.inverted(&invertible);
            if (invertible && photo.width() > 0 && photo.height() > 0) {
                QBrush texture(photo);
                // The photo is scaled to the draw rectangle (4000 px into a 400-wide rectangle
                // gives 0.1), placed by the picture transform, then brought back into cell
                // coordinates, where the brush is applied.
                texture.setTransform(QTransform::fromScale(c.drawRect.width() / photo.width(),
                                                           c.drawRect.height() / photo.height()) *
                                     picture * toCell);
                g.setPen(Qt::NoPen);
                g.setBrush(texture);
                g.drawRect(c.rect());
            }
        } else {
            QPainterPath clip;
            clip.addRect(c.rect());
            // The clip is set in cell coordinates before the transform changes, so it stays on the
            // cell's edges.
            g.setClipPath(clip, Qt::IntersectClip);
            g.setTransform(picture);
            g.drawImage(c.drawRect, photo, QRectF(photo.rect()));
        }
    }
    g.restore();
}

} // namespace tessaly
