// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include "model/cell.h"

namespace tessaly::test {

// A photo of one colour written to `dir`; the format follows the name's extension.
QString writeSolidPhoto(const QTemporaryDir& dir, const QString& name, QSize size, QColor color);

// A photo whose four quadrants have four colours (top-left red, top-right green,
// bottom-left blue, bottom-right yellow), to tell orientation and cropping apart.
QString writeQuadrantPhoto(const QTemporaryDir& dir, const QString& name, QSize size);
QImage quadrantImage(QSize size);

// A smooth, detailed picture (gradients and rings), closer to a photo than flat colour.
QImage detailedImage(QSize size);

// Writes raw bytes; for broken and mislabelled files.
QString writeBytes(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);

// JPEG bytes of `image` carrying an EXIF orientation tag (1..8) as cameras write it.
QByteArray jpegWithOrientation(const QImage& image, int orientation);

// The same carrying, as cameras do, a small JPEG preview of the photo in the EXIF block's second
// IFD (JPEGInterchangeFormat); `preview` is written as given, in the stored orientation.
QByteArray jpegWithExifPreview(const QImage& image, int orientation, const QImage& preview);

// Mean absolute difference per channel (0..255) of two images of one size.
double meanDifference(const QImage& a, const QImage& b);

// True when the colours are within `tolerance` on each channel.
bool near(QRgb a, QColor b, int tolerance = 12);

// An empty cell that crops its photo, as Grid and Classic cells do.
Cell gridCell(float x, float y, float w, float h);

} // namespace tessaly::test
