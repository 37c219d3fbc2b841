// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

#include <functional>

#include "model/result.h"

namespace tessaly {

class CommandRunner;

// The wallpaper bitmap lives in the subfolder "Tessaly" of the chosen folder. Desktops keep
// the picture of a path they already show (GNOME and Plasma cache it, XFCE and MATE ignore a
// setting that does not change), so a new collage alternates between two names: the desktop
// always gets a path it does not show yet, and the previous file is removed once it does.
inline constexpr char kWallpaperSubfolder[] = "Tessaly";
inline constexpr char kWallpaperFile[] = "qavrix.bmp";
inline constexpr char kWallpaperAlternateFile[] = "qavrix-2.bmp";

// Writes the collage as a BMP file at the given path; an existing file is replaced only by
// a complete new one.
using WallpaperWriter = std::function<Result(const QString& path)>;

struct WallpaperOutcome {
    bool written = false; // the bitmap was written
    bool set = false;     // and the desktop shows it
    QString file;         // the bitmap's path, once written
    QString message;      // why it is not set, for the user; empty on success
};

// The file a new collage goes to in `subfolder`: qavrix.bmp, or the other of the two names
// when the desktop may be showing qavrix.bmp already.
QString nextWallpaperFile(const QString& subfolder, bool alternate);

// The size the wallpaper is written at: the page scaled, proportions kept, until it covers the
// largest screen (`screen`, in device pixels) — never larger than the page itself. An invalid
// screen size gives the page.
QSize wallpaperSize(QSize page, QSize screen);

// Why `folder` cannot take the wallpaper: not absolute, or not an existing folder. Empty when
// it can.
QString wallpaperFolderProblem(const QString& folder);

// Writes the collage into `folder` (absolute) and makes it the desktop background through
// the backend for `currentDesktop` (an XDG_CURRENT_DESKTOP value). The desktop is set only
// when the file was written; every failure is in `message`.
WallpaperOutcome setCollageAsWallpaper(const QString& folder, const WallpaperWriter& write,
                                       const QString& currentDesktop, CommandRunner& runner);

} // namespace tessaly
