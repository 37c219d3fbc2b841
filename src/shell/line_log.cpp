// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/line_log.h"

#include "io/private_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <mutex>

namespace tessaly {

QString LineLog::path() {
    const QString overridden = qEnvironmentVariable("TESSALY_LOG");
    if (!overridden.isEmpty()) return overridden;
    // The generic data folder: the application's own would name "Tessaly" twice, once for the
    // organisation and once for the program.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dir.isEmpty()) dir = QDir::homePath() + QStringLiteral("/.local/share");
    return dir + QStringLiteral("/Tessaly/tessaly.log");
}

void LineLog::write(const QString& line) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    const QString file = path();
    makePrivateFolder(QFileInfo(file).absolutePath());
    QFile f(file);
    const bool isNew = !f.exists();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return;
    // The log names the user's files: the program's own log is the user's alone, and so is a
    // log it starts elsewhere.
    if (isNew || qEnvironmentVariableIsEmpty("TESSALY_LOG")) f.setPermissions(kOwnerOnly);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    f.write((stamp + QStringLiteral("  ") + line + QLatin1Char('\n')).toUtf8());
}

} // namespace tessaly
