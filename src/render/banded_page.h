// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

#include "io/image_format.h"
#include "model/collage_document.h"
#include "model/result.h"
#include "render/page_painter.h"

namespace tessaly {

// Whether pages in `format` are drawn in bands (JPEG, PNG, TIFF and BMP).
bool isBandedFormat(ImageFormat format);

// Draws the page in horizontal bands of `bandRows` rows straight into a JPEG, PNG, TIFF or BMP
// file, so that a poster never has to exist whole: each photo is decoded when the first band
// that shows it is drawn and let go after the last. A transparent page stays transparent in PNG
// and TIFF and comes out on white in JPEG and BMP. `bandRows` 0: bands of about 8 MB.
Result renderInBands(const CollageDocument& d, QSize page, const QString& path, ImageFormat format,
                     PagePass pass, int bandRows = 0);
Result renderJpegInBands(const CollageDocument& d, QSize page, const QString& path, PagePass pass,
                         int bandRows = 0);

} // namespace tessaly
