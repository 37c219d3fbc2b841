// SPDX-License-Identifier: GPL-3.0-or-later
#include "wallpaper/wallpaper_setter.h"

#include "wallpaper/wallpaper_backend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace tessaly {

// Without a backend the file is only written, so the first name is always used. With a backend,
// the name is picked so that the desktop is handed a path it is not showing. If neither file
// exists, or only the alternate exists, the result is kWallpaperFile. If only kWallpaperFile
// exists, the result is the alternate. If both exist, the modification times below decide.
QString nextWallpaperFile(const QString& subfolder, bool alternate) {
    const QDir dir(subfolder);
    const QString first = dir.filePath(QLatin1String(kWallpaperFile));
    const QString second = dir.filePath(QLatin1String(kWallpaperAlternateFile));
    if (!alternate) return first;
    const QFileInfo a(first), b(second);
    if (a.exists() && b.exists())
        // A set that failed left both: the desktop still shows the older one, so the newer goes.
        return b.lastModified() > a.lastModified() ? second : first;
    return a.exists() ? second : first;
}

// The scale is the larger of the width and height ratios, so the result covers the screen in both
// directions. It is capped at 1, so the page is never enlarged. A 4000 x 3000 page on a 1920 x
// 1080 screen gives ratios 0.48 and 0.36, so the scale is 0.48 and the size 1920 x 1440. A 1000 x
// 800 page gives ratios above 1 and comes back unchanged. Empty sizes return early, which also
// keeps the divisions off zero.
QSize wallpaperSize(QSize page, QSize screen) {
    if (page.isEmpty() || screen.isEmpty()) return page;
    const double scale = std::min(
        1.0, std::max(double(screen.width()) / page.width(), double(screen.height()) / page.height()));
    if (scale >= 1.0) return page;
    // Rounding can reach 0 for a very thin page, so each side is kept at one pixel at least.
    return {std::max(1, int(std::lround(page.width() * scale))),
            std::max(1, int(std::lround(page.height() * scale)))};
}

QString wallpaperFolderProblem(const QString& folder) {
    // The checks run in this order, so an empty folder gets the absolute-path message rather than
    // the missing-folder one.
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        return QCoreApplication::translate(
                   "Wallpaper",
                   "The wallpaper folder must be an absolute path, such as /home/you/Pictures; \"%1\" "
                   "is not.")
            .arg(folder);
    if (!QFileInfo(folder).isDir())
        return QCoreApplication::translate("Wallpaper", "The folder \"%1\" does not exist.").arg(folder);
    return {};
}

WallpaperOutcome setCollageAsWallpaper(const QString& folder, const WallpaperWriter& write,
                                       const QString& currentDesktop, CommandRunner& runner) {
    WallpaperOutcome out;
    // The folder is checked before anything is created, so a bad folder leaves the disk untouched
    // and written stays false.
    out.message = wallpaperFolderProblem(folder);
    if (!out.message.isEmpty()) return out;
    const QString subfolder = QDir(folder).filePath(QLatin1String(kWallpaperSubfolder));
    // mkdir makes only the one subfolder level, which is enough because the parent was just
    // verified as a directory.
    if (!QFileInfo(subfolder).isDir() && !QDir(folder).mkdir(QLatin1String(kWallpaperSubfolder))) {
        out.message =
            QCoreApplication::translate("Wallpaper", "The folder \"%1\" cannot be created.").arg(subfolder);
        return out;
    }

    std::unique_ptr<WallpaperBackend> backend = wallpaperBackendFor(currentDesktop, runner);
    // A missing backend means no desktop will be handed the file, so the first name is reused
    // rather than alternated.
    const QString file = nextWallpaperFile(subfolder, backend != nullptr);
    const Result written = write(file);
    // On a write failure nothing was set and file stays empty. The writer's own message is
    // appended to the user's message.
    if (!written.ok) {
        out.message = QCoreApplication::translate("Wallpaper", "The wallpaper was not changed. %1")
                          .arg(written.message);
        return out;
    }
    out.written = true;
    out.file = file;
    // The file is written but cannot be set, so the user is told where it is. "unknown" stands in
    // for a blank desktop name.
    if (!backend) {
        const QString desktop = currentDesktop.trimmed().isEmpty()
                                    ? QCoreApplication::translate("Wallpaper", "unknown")
                                    : currentDesktop;
        out.message =
            QCoreApplication::translate(
                "Wallpaper", "Tessaly cannot set the background of this desktop (%1). The collage was "
                             "written to \"%2\": choose it as the background in your desktop's settings.")
                .arg(desktop, file);
        return out;
    }
    const Result r = backend->setWallpaper(file);
    // The backend's message comes first, followed by the path. written stays true and set stays
    // false.
    if (!r.ok) {
        out.message =
            r.message +
            QCoreApplication::translate("Wallpaper", "\nThe collage was written to \"%1\".").arg(file);
        return out;
    }
    out.set = true;
    // The desktop now shows the new file; the previous one is no longer needed.
    const QDir dir(subfolder);
    // The name that was just set is skipped. The other name is removed whether or not it exists,
    // and the result of the removal is not checked, so the next call's choice rests on which files
    // are present.
    for (const char* name : {kWallpaperFile, kWallpaperAlternateFile}) {
        const QString other = dir.filePath(QLatin1String(name));
        if (other != file) QFile::remove(other);
    }
    return out;
}

} // namespace tessaly
