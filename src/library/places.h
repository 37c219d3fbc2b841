// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly {

// One entry of the library's "Places": a folder a click away.
struct Place {
    enum class Kind { Home, Pictures, Desktop, Media, Recent };
    Kind kind;
    QString label;
    QString path;
};

// How many recent folders the places show.
inline constexpr int kRecentFolderCount = 5;

// Home, Pictures and Desktop (each when it exists, never twice), the mounted removable media,
// then the recent folders that still exist and are not already among them.
QList<Place> libraryPlaces(const QStringList& recentFolders);

// Whether a mount point is where removable media are mounted (/media, /run/media, /mnt).
bool isRemovableMountPoint(const QString& rootPath);

// The folder the library opens on: the last one shown while it still exists, else the user's
// Pictures folder (XDG user dirs), else Home.
QString libraryStartFolder();
// Remembers `folder` as the last one shown and first among the recent folders.
void noteLibraryFolder(const QString& folder);
QStringList recentLibraryFolders();

} // namespace tessaly
