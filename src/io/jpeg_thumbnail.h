// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace tessaly {

// A photo decoded small for a thumbnail, with the size of the whole photo standing upright.
struct ThumbnailSource {
    QImage image;    // upright, sRGB; no smaller than the photo fitted into the box
    QSize photoSize; // the photo's upright size
};

enum class JpegThumbnailStatus {
    Decoded,    // `out` holds the picture
    NotHandled, // not a JPEG this decoder takes (another colour model, not a JPEG at all)
    Failed,     // a broken JPEG or one too large to decode: the thumbnail stays blank
};

// Decodes a JPEG with libjpeg at the smallest scale (1/8, 1/4, 1/2) that still covers the photo
// fitted into a box x box square. At 1/8 each 8 x 8 block of the brightness becomes one pixel,
// which needs only the block's DC coefficient: the scans of a progressive file that only refine
// the rest are not read.
JpegThumbnailStatus decodeJpegThumbnail(const QString& path, int box, ThumbnailSource& out);

// The EXIF orientation (1..8) of an APP1 segment's payload; 1 when it has none.
int exifOrientation(const QByteArray& app1);

// A picture as stored turned upright by its EXIF orientation (1..8), as Qt's own reader turns it.
QImage uprightByOrientation(const QImage& image, int orientation);

} // namespace tessaly
