#pragma once

#include <QSize>
#include <QString>

#include "model/collage_document.h"
#include "model/save_result.h"
#include "render/page_painter.h"

namespace tessaly {

// Draws the page in horizontal bands of `bandRows` rows straight into a JPEG file, so that a
// poster never has to exist whole: each photo is decoded when the first band that shows it is
// drawn and let go after the last. Transparency comes out on white. `bandRows` 0: bands of
// about 8 MB.
SaveResult renderJpegInBands(const CollageDocument& d, QSize page, const QString& path, PagePass pass,
                             int bandRows = 0);

} // namespace tessaly
