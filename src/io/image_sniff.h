// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "io/image_header.h"

#include <QIODevice>

namespace tessaly {

// The kind of picture the first bytes of `device` (a seekable file) show, whatever the file is
// called: JPEG, PNG, GIF, BMP, TIFF, HEIF, AVIF, JPEG XL, WebP, SVG, ICO or camera RAW (DNG and
// the TIFF-based RAWs that mark themselves, CR2, CR3, RAF, ORF, RW2). A TIFF-based RAW that
// does not mark itself (NEF, ARW, ...) is Tiff here; its name decides. Reads a bounded amount.
ImageKind sniffImageKind(QIODevice& device);

} // namespace tessaly
