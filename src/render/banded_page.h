// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

#include "model/collage_document.h"
#include "model/save_result.h"
#include "render/page_painter.h"

namespace tessaly {

// Whether pages in `format` (jpeg, png, tiff, bmp, in any case or spelling) are drawn in bands.
bool isBandedFormat(const QString& format);

// Draws the page in horizontal bands of `bandRows` rows straight into a JPEG, PNG, TIFF or BMP
// file, so that a poster never has to exist whole: each photo is decoded when the first band
// that shows it is drawn and let go after the last. A transparent page stays transparent in PNG
// and TIFF and comes out on white in JPEG and BMP. `bandRows` 0: bands of about 8 MB.
SaveResult renderInBands(const CollageDocument& d, QSize page, const QString& path, const QString& format,
                         PagePass pass, int bandRows = 0);
SaveResult renderJpegInBands(const CollageDocument& d, QSize page, const QString& path, PagePass pass,
                             int bandRows = 0);

} // namespace tessaly
