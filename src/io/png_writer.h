#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

namespace tessaly {

// Writes `image` as an 8-bit PNG: RGB when it is opaque, RGBA otherwise. The rows are filtered
// (Sub or Up, whichever suits each row) and deflated at zlib's fastest level in as many parts
// as there are cores, each part on its own core; the parts join into one zlib stream.
bool writePng(const QImage& image, QIODevice& device, QString* error);

} // namespace tessaly
