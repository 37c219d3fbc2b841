// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>

#include "io/scratch_buffer.h"

namespace tessaly {

// A part of a JPEG decoded for drawing at a known size.
struct JpegWindowRequest {
    QSize drawnSize;                  // the whole photo's size where it is drawn, upright
    QRectF window;                    // the part that shows, in fractions of the upright photo (0..1)
    qint64 memoryLimit = 0;           // bytes the library may allocate; 0: no limit
    ScratchBuffer* scratch = nullptr; // decode into this memory; the image may borrow it
};

struct JpegWindow {
    QImage image; // upright, sRGB, RGB32
    QRectF area;  // the part of the upright photo the image spans exactly, in fractions
};

enum class JpegWindowStatus {
    Decoded,
    NotHandled, // not a JPEG this decoder takes (CMYK, YCCK, not a JPEG)
    Failed,     // a JPEG that cannot be read, one cut off before the window ends, or one beyond
                // the memory limit
};

// Decodes the window at the smallest scale M/8 (M = 1..8) whose picture still covers the drawn
// size with a quarter to spare, reading only the blocks the window needs (with a margin for a resampling
// filter), and stops reading the file after the window's last row.
JpegWindowStatus decodeJpegWindow(const uchar* data, qint64 size, const JpegWindowRequest& request,
                                  JpegWindow& out);

// The picture decodeJpegWindow() gives for `request`, cut from `whole`: the same JPEG's whole
// picture, decoded by decodeJpegWindow() for the same drawn size and a whole window. Lets one
// decode serve a look at the whole photo and then the part that shows. NotHandled where `whole`
// is not that picture. The part's image borrows the memory of `whole`: it is valid while that is.
JpegWindowStatus cutJpegWindow(const uchar* data, qint64 size, const JpegWindowRequest& request,
                               const QImage& whole, JpegWindow& out);

// The smallest M (1..8) at which a picture of `stored` pixels decoded at M/8 is no smaller than
// `need` and a quarter (both as stored); 8 when none is.
int jpegScaleNumerator(QSize stored, QSize need);

// A rectangle in fractions of an upright photo, expressed in fractions of the photo as stored
// with EXIF orientation `orientation`, and back.
QRectF uprightToStored(const QRectF& upright, int orientation);
QRectF storedToUpright(const QRectF& stored, int orientation);

} // namespace tessaly
