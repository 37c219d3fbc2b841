// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wallpaper/wallpaper_backend.h"

namespace tessaly {

// The desktop portal's Wallpaper interface: the one way to set the background from inside a
// sandbox, and GNOME's own way when the session's portal offers it.
inline constexpr const char* kPortalService = "org.freedesktop.portal.Desktop";
inline constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
inline constexpr const char* kWallpaperInterface = "org.freedesktop.portal.Wallpaper";

// Asks the portal to make `file` the background, without its preview dialog; the answer's
// code says set (0), cancelled by the user (1) or refused (2).
Result setWallpaperThroughPortal(CommandRunner& runner, const QString& file);
// The Request object the portal answers on: made from our unique bus name and the token.
QString portalRequestPath(const QString& uniqueBusName, const QString& token);

} // namespace tessaly
