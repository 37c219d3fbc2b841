// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// Names in the order people count: "img2" before "img10", letter case ignored.
bool naturalLess(const QString& a, const QString& b);

// The orders the library can show its photos in.
enum class PhotoOrder { Name, DateTaken, Modified };

// Sorts photo paths: by name (natural order), by the date taken (from EXIF; the modification
// date where a photo has none) or by the modification date, oldest first; ties by name.
void sortPhotos(QStringList& paths, PhotoOrder order);

// The accepted photo files directly inside a folder (no sub-folders, no hidden dot-files), as
// full paths in natural name order.
QStringList listFolderPhotos(const QString& folderPath);

} // namespace tessaly
