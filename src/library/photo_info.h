// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

namespace tessaly {

// When a JPEG photo was taken, from its EXIF "DateTimeOriginal" (else "DateTime"); invalid when
// the file has none or is not a JPEG. Reads at most the file's first 128 KB.
QDateTime photoDateTaken(const QString& path);

// The library's tooltip of a photo: its name, size in pixels, date taken (or modified) and file
// size; for a photo that cannot be read, its name and why.
QString photoToolTip(const QString& path, bool unreadable);

} // namespace tessaly
