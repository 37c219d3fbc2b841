// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRectF>

namespace tessaly {

// The part of a photo that stands out (colour unlike the rest, contrast and sharp detail, a
// little preference for the middle), as fractions of its width and height. Empty for a flat
// photo, where nothing does.
QRectF interestRegion(const QImage& photo);

} // namespace tessaly
