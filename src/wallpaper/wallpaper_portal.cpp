// SPDX-License-Identifier: GPL-3.0-or-later
#include "wallpaper/wallpaper_portal.h"

#include <QCoreApplication>

namespace tessaly {

// The first argument is an empty parent-window id. callPortal adds the options dictionary after
// the URI.
Result setWallpaperThroughPortal(CommandRunner& runner, const QString& file) {
    const CommandResult r = runner.callPortal({QString::fromLatin1(kPortalService),
                                               QString::fromLatin1(kPortalPath),
                                               QString::fromLatin1(kWallpaperInterface),
                                               QStringLiteral("SetWallpaperURI"),
                                               {QString(), fileUri(file)}});
    // Not started means the bus itself was unreachable. A refused call counts as started and
    // arrives with exit code 2.
    if (!r.started)
        return Result::failure(
            QCoreApplication::translate("Wallpaper", "The desktop portal could not be reached: %1")
                .arg(r.error));
    switch (r.exitCode) {
    case 0:
        return Result::success();
    case 1:
        return Result::failure(
            QCoreApplication::translate("Wallpaper", "Setting the wallpaper was cancelled."));
    // Covers exit code 2 from error replies and timeouts, and any other code. The runner's error
    // text follows a colon, or a full stop ends the message when there is none.
    default:
        return Result::failure(
            QCoreApplication::translate("Wallpaper", "The desktop refused to set the wallpaper%1")
                .arg(r.error.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + r.error));
    }
}

// The bus name loses its leading colon and has dots turned into underscores: ":1.42" with token t
// gives /org/freedesktop/portal/desktop/request/1_42/t.
QString portalRequestPath(const QString& uniqueBusName, const QString& token) {
    QString sender = uniqueBusName;
    if (sender.startsWith(QLatin1Char(':'))) sender.remove(0, 1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

} // namespace tessaly
