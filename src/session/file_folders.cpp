// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/file_folders.h"

#include "io/image_io.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace tessaly {

namespace {

QString keyFor(const QString& kind) {
    // Each kind gets its own key under one "Folders/" group in the settings.
    return QStringLiteral("Folders/") + kind;
}

} // namespace

QString lastFolderFor(const QString& kind) {
    const QString last = QSettings().value(keyFor(kind)).toString();
    // A stored folder is used only while it is still a directory; otherwise the Pictures location,
    // then the home folder.
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) return pictures;
    return QDir::homePath();
}

void noteFolderFor(const QString& kind, const QString& path) {
    // An empty path is ignored; a file stores its containing folder and a directory stores itself,
    // both as absolute paths.
    if (path.isEmpty()) return;
    const QFileInfo info(path);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    QSettings().setValue(keyFor(kind), folder);
}

} // namespace tessaly
