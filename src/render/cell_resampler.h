// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>

namespace tessaly {

// Where a photo lands when it is drawn without turning: photo pixel u (its left edge 0, its
// right edge the photo's width) lies at page x = left + u * width / photoWidth, likewise down;
// only the page pixels inside `clip` (the cell on the page) are drawn.
struct AxisPlacement {
    QRectF photoOnPage; // the whole photo's rectangle on the page, in page pixels
    QRectF clip;        // the part of the page the photo may cover

    // The page pixels that both rectangles cover, in whole or in part.
    QRect targetPixels() const;
};

// The placement of the part `area` (fractions of the photo) of a photo placed as `whole`: the
// part lands where it lay in the whole, and nothing beyond the whole photo is drawn.
AxisPlacement placementOfPart(const AxisPlacement& whole, const QRectF& area);

// The page pixels of `placement` resampled from `photo` with a Lanczos-3 filter widened to the
// reduction, so a photo drawn smaller is filtered rather than sampled. Each page pixel's
// centre is mapped exactly back into the photo; pixels the edge crosses are as transparent as
// they are uncovered. The result's offset() is its place on the page; it is RGB32 when every
// pixel is opaque, premultiplied ARGB32 otherwise. Null when nothing shows.
QImage resampleOntoPage(const QImage& photo, const AxisPlacement& placement);

// The same in 16-bit fixed point on SIMD lanes, for opaque photos (others go to
// resampleOntoPage): within a level or two of it, several times faster.
QImage resampleOntoPageFast(const QImage& photo, const AxisPlacement& placement);

} // namespace tessaly
