// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

namespace tessaly {

// Converts a decoded photo whose embedded ICC profile is not sRGB into sRGB (Little CMS,
// perceptual intent), in place. Untagged photos, sRGB ones and profiles that cannot be read
// are left as they are. The image is 32-bit RGB or ARGB afterwards when it was converted.
void convertToSrgb(QImage& image, const QByteArray& iccProfile);

// The same with the profile the decoder attached to the image (QImage::colorSpace()).
void convertToSrgb(QImage& image);

} // namespace tessaly
