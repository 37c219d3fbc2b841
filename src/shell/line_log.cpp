#include "shell/line_log.h"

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
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty()) dir = QDir::homePath() + QStringLiteral("/.local/share/Tessaly");
    return dir + QStringLiteral("/tessaly.log");
}

void LineLog::write(const QString& line) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    const QString file = path();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    f.write((stamp + QStringLiteral("  ") + line + QLatin1Char('\n')).toUtf8());
}

} // namespace tessaly
