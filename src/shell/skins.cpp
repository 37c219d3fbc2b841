// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/skins.h"

#include <QCoreApplication>
#include <QDir>

namespace tessaly {

QString skinsDir() {
    const QString app = QCoreApplication::applicationDirPath();
    // Tries beside the executable, then one level up, then the installed share folder; the first
    // that exists is returned as a canonical path, and if none exists the first path is returned
    // unresolved.
    const QStringList candidates{app + QStringLiteral("/Skins"), app + QStringLiteral("/../Skins"),
                                 app + QStringLiteral("/../share/tessaly/Skins")};
    for (const QString& c : candidates)
        if (QDir(c).exists()) return QDir(c).canonicalPath();
    return candidates.front();
}

QString patternFile(int number) {
    // For example, 7 gives the skins folder followed by /pattern/7.png.
    return QStringLiteral("%1/pattern/%2.png").arg(skinsDir()).arg(number);
}

} // namespace tessaly
