// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tessaly {

// The folder a file dialog for `kind` of file ("Projects", "Images", "Backgrounds", …) opens
// in: the one last used for that kind while it still exists, else the user's Pictures folder,
// else Home.
QString lastFolderFor(const QString& kind);
// Remembers the folder of `path` (a file, or a folder itself) for `kind`.
void noteFolderFor(const QString& kind, const QString& path);

} // namespace tessaly
