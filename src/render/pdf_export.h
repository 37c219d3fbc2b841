#pragma once

#include <QSize>
#include <QString>

#include "model/collage_document.h"
#include "model/save_result.h"
#include "render/page_painter.h"

namespace tessaly {

// The physical size of a page of `pixels` at `dpi`, in points (1/72 inch).
QSizeF pdfPageSizePoints(QSize pixels, int dpi);

// Writes the page as a one-page PDF whose physical size is `page` pixels at `dpi`: every photo
// decoded at the page's full resolution, captions kept as text. An existing file is replaced only
// by a complete new one; a cancelled pass writes nothing.
SaveResult writePdfFile(const CollageDocument& d, QSize page, int dpi, const QString& path,
                        PagePass pass = {});

} // namespace tessaly
