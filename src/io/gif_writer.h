// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

namespace tessaly {

// Writes `image` as a single-frame GIF89a with up to 256 colours; transparent pixels keep
// their transparency through the palette's transparent entry.
bool writeGif(const QImage& image, QIODevice& device, QString* error);

} // namespace tessaly
