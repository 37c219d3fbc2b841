// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace tessaly {

// When the photo was taken, from its EXIF data (DateTimeOriginal, else DateTime); nothing when
// the file carries no such date (only JPEG's EXIF block is read).
std::optional<QDateTime> exifDate(const QString& path);

// The EXIF date, else the file's modification time; invalid when neither is known.
QDateTime photoDate(const QString& path);

} // namespace tessaly
