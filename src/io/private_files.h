// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDevice>
#include <QString>

namespace tessaly {

// What the program keeps under the home folder (recovery copies, locks, the log, the settings,
// thumbnails) holds the user's file names and text: it is readable by the user alone,
// whatever the umask.
inline constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions kOwnerFolder = kOwnerOnly | QFileDevice::ExeOwner;

// Makes `path` with every missing parent, each folder made here 0700 (folders that exist are
// left as they are). False when it is not a folder afterwards.
bool makePrivateFolder(const QString& path);
// Sets an existing file to 0600; false when it does not exist or cannot be changed.
bool makePrivateFile(const QString& path);

} // namespace tessaly
