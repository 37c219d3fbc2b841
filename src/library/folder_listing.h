#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// Names in the order people count: "img2" before "img10", letter case ignored.
bool naturalLess(const QString& a, const QString& b);

// The accepted photo files directly inside a folder (no sub-folders, no hidden dot-files), as
// full paths in natural name order.
QStringList listFolderPhotos(const QString& folderPath);

} // namespace tessaly
