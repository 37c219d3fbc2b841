// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/places.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStorageInfo>

namespace tessaly {

namespace {

const QString kFolderKey = QStringLiteral("Library/Folder");
const QString kRecentKey = QStringLiteral("Library/RecentFolders");

// Empty stays empty, so an unset path never becomes the current directory; otherwise the path is
// made absolute and cleaned, so that duplicates compare equal.
QString clean(const QString& path) {
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool isFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

bool isRemovableMountPoint(const QString& rootPath) {
    // Something must follow the base: "/media/" alone is false, while "/media/usb" is true.
    for (const char* base : {"/media/", "/run/media/", "/mnt/"})
        if (rootPath.startsWith(QLatin1String(base)) && rootPath.size() > qsizetype(qstrlen(base)))
            return true;
    return false;
}

QList<Place> libraryPlaces(const QStringList& recentFolders) {
    QList<Place> places;
    QStringList seen;
    // Each place is cleaned and kept only if it is an existing folder not already listed, so
    // Pictures equal to Home shows once.
    auto add = [&](Place::Kind kind, const QString& label, const QString& path) {
        const QString p = clean(path);
        if (!isFolder(p) || seen.contains(p)) return;
        seen.push_back(p);
        places.push_back({kind, label, p});
    };
    add(Place::Kind::Home, QCoreApplication::translate("LibraryPlaces", "Home"), QDir::homePath());
    add(Place::Kind::Pictures, QCoreApplication::translate("LibraryPlaces", "Pictures"),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    add(Place::Kind::Desktop, QCoreApplication::translate("LibraryPlaces", "Desktop"),
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    // Only valid, ready volumes under the removable bases count, so mounts elsewhere, like the
    // root file system, are skipped.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && isRemovableMountPoint(volume.rootPath())) {
            // A volume without a label is named by its mount point's last part.
            const QString name = volume.displayName();
            add(Place::Kind::Media,
                name.isEmpty() || name == volume.rootPath() ? QFileInfo(volume.rootPath()).fileName() : name,
                volume.rootPath());
        }
    int recent = 0;
    // At most kRecentFolderCount recent folders are listed; entries that are missing or already
    // listed are skipped without counting.
    for (const QString& folder : recentFolders) {
        if (recent == kRecentFolderCount) break;
        const QString p = clean(folder);
        if (!isFolder(p) || seen.contains(p)) continue;
        const QString name = QFileInfo(p).fileName();
        // A folder whose file name is empty, such as the root "/", is labelled by its whole path.
        add(Place::Kind::Recent, name.isEmpty() ? p : name, p);
        ++recent;
    }
    return places;
}

QString libraryStartFolder() {
    const QString last = QSettings().value(kFolderKey).toString();
    // The saved folder is used only while it still exists; otherwise Pictures, then home.
    if (isFolder(last)) return clean(last);
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (isFolder(pictures)) return clean(pictures);
    return QDir::homePath();
}

void noteLibraryFolder(const QString& folder) {
    const QString p = clean(folder);
    if (p.isEmpty()) return;
    QSettings settings;
    settings.setValue(kFolderKey, p);
    QStringList recent = settings.value(kRecentKey).toStringList();
    recent.removeAll(p);
    recent.prepend(p);
    // Up to three times the shown count is stored, so that when some folders disappear,
    // libraryPlaces can still find five that exist.
    settings.setValue(kRecentKey, recent.mid(0, 3 * kRecentFolderCount));
}

QStringList recentLibraryFolders() {
    return QSettings().value(kRecentKey).toStringList();
}

} // namespace tessaly
