// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace tessaly {

// Converts a picture described by the ITU-T H.273 code points its container gives (HEIF's nclx,
// AVIF, ...) to sRGB in place. sRGB, unspecified and unknown code points leave it as it is.
void convertCicpToSrgb(QImage& image, int primaries, int transfer);

} // namespace tessaly
