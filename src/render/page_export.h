// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

#include "io/image_format.h"
#include "model/collage_document.h"
#include "model/result.h"
#include "render/page_painter.h"

namespace tessaly {

// The page to a file, choosing the way for the format: above the page painter, the banded
// encoders and the PDF writer, so that none of them needs another.
// Renders the page and writes it in `format` (a PDF as writePdfFile draws it). A cancelled
// render writes nothing and leaves an existing file as it was.
Result renderToFile(const CollageDocument& d, QSize page, const QString& path, ImageFormat format,
                    PagePass pass = {});

} // namespace tessaly
