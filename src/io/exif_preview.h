// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace tessaly {

// The JPEG preview a camera embeds in its EXIF block (the second IFD's JPEGInterchangeFormat),
// as bytes, from an APP1 segment's payload; empty when there is none or it lies out of bounds.
QByteArray exifPreviewBytes(const QByteArray& app1);

// The embedded preview of a photo of `stored` pixels (as stored, before any EXIF turn) when it
// can stand in for the photo at `need` pixels (also as stored): it shows the whole photo, in
// its shape or letterboxed with flat bars (cut off here), and covers `need`. Null otherwise.
// The picture is as stored: colour and orientation are the caller's, as for the photo.
QImage usableExifPreview(const QByteArray& app1, QSize stored, QSize need);

// Any camera's or phone's preview (an EXIF thumbnail, a HEIC thumbnail item, a RAW's preview)
// judged as above: `picture` decoded, `stored` the photo's size and `need` the size to cover,
// all three the same way up. The preview itself (RGB32), its letterbox bars cut off, or null.
QImage usablePreview(const QImage& picture, QSize stored, QSize need);

// Whether two sizes have the same shape, give or take a preview's rounding to whole pixels.
bool sameShape(QSize a, QSize b);

} // namespace tessaly
