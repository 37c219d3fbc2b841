// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "io/jpeg_thumbnail.h"

namespace tessaly {

class ThumbnailCache;

// Side of the photo library's thumbnails.
inline constexpr int kThumbnailSide = 95;

// Decodes a photo small enough for a thumbnail of `box` pixels: upright, in sRGB, at no less
// than the photo fitted into the box. A null image (and an empty size) when it cannot be read.
ThumbnailSource decodeThumbnailSource(const QString& path, int box);

// The photo fitted, centred, into a side x side square of opaque white (RGB32). A photo of no
// size gives the white square alone.
QImage fittedThumbnail(const QImage& picture, QSize photoSize, int side = kThumbnailSide);

struct Thumbnail {
    QImage image;           // side x side
    bool fromCache = false; // found in the shared cache, not decoded
    bool readable = true;   // false: the photo could not be read and `image` is plain white
};

// The library's thumbnail of a photo: from the shared cache when it holds a valid one, else
// decoded and then written to the cache for the next time.
Thumbnail makeThumbnail(const QString& path, const ThumbnailCache& cache, int side = kThumbnailSide);

} // namespace tessaly
