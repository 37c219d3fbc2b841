// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRectF>

#include <vector>

namespace tessaly {

// The side the photo is reduced to before faces are looked for: faces of about a fifth of the
// photo's long side and larger are found, in a few milliseconds.
inline constexpr int kFaceSearchSide = 400;

// The photo reduced to kFaceSearchSide on its long side (itself when it is no larger).
QImage reducedForFaceSearch(const QImage& photo);

// Frontal faces in a photo (its working copy), as fractions of its width and height. Each box
// reaches from above the forehead to below the chin, so a crop that keeps it keeps the head.
// Safe to call from several threads at once.
std::vector<QRectF> findFaces(const QImage& photo);

} // namespace tessaly
