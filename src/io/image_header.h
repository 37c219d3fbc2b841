// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QSize>

namespace tessaly {

enum class ImageKind { Unknown, Jpeg, Png, Gif, Bmp, Tiff, Heif, Avif, JpegXl, WebP, Svg, Ico, Raw };

// What a picture file's first bytes say about the work of decoding it, read without
// decoding anything.
struct ImageHeader {
    ImageKind kind = ImageKind::Unknown;
    QSize size;                     // as stored (before any EXIF turn); invalid when not read
    int components = 0;             // JPEG colour components
    bool wholeCoefficients = false; // JPEG that is progressive or multi-scan: the library
                                    // keeps the coefficients of the whole image, at full size
    int bytesPerPixel = 4;          // of the decoded picture
    bool damaged = false;           // the header itself is invalid: no decoder will read it
};

// Reads the header from `device` (a seekable file), reading and skipping a bounded amount
// however hostile the bytes; the device is left at its start.
ImageHeader readImageHeader(QIODevice& device);

// Bytes a decode will allocate at its peak, for a picture of `fullSize` as stored, decoded
// to `outputSize` (invalid: full size).
qint64 decodeMemoryCost(const ImageHeader& header, QSize fullSize, QSize outputSize);

} // namespace tessaly
