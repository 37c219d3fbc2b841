// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessaly {

bool makePrivateFolder(const QString& path) {
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!QFileInfo(absolute).isDir()) {
        // Parents first, so that each folder is made with the owner's mode, not the umask's.
        const QString parent = QFileInfo(absolute).path();
        if (parent != absolute && !QFileInfo(parent).isDir() && !makePrivateFolder(parent)) return false;
        // Another thread or program may make it between the check and the mkdir.
        if (!QDir().mkdir(absolute, kOwnerFolder) && !QFileInfo(absolute).isDir()) return false;
    }
    return QFileInfo(absolute).isDir();
}

bool makePrivateFile(const QString& path) {
    return QFileInfo(path).isFile() && QFile::setPermissions(path, kOwnerOnly);
}

} // namespace tessaly
