// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/recovery_copies.h"

#include "io/private_files.h"
#include "io/project_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace tessaly {

QString RecoveryCopy::projectName() const {
    return projectPath.isEmpty() ? QCoreApplication::translate("DocumentFile", "Untitled")
                                 : QFileInfo(projectPath).fileName();
}

QString RecoveryCopy::savedAtText() const {
    // A copy saved today shows only hh:mm; a copy from any other day also shows yyyy-MM-dd.
    if (savedAt.date() == QDate::currentDate()) return savedAt.toString(QStringLiteral("hh:mm"));
    return savedAt.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

QString recoveryFolder() {
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
    makePrivateFolder(folder);
    // Made 0755 by earlier versions: the copies name the user's files.
    QFile::setPermissions(folder, kOwnerFolder);
    return folder;
}

QString recoveryLockPath(const QString& copy) {
    QString p = copy;
    // Strips the project suffix but keeps the dot before it, so "recovery-X.<suffix>" gives
    // "recovery-X.lock" next to the copy.
    p.chop(int(qstrlen(kProjectSuffix)));
    return p + QStringLiteral("lock");
}

QList<RecoveryCopy> orphanedRecoveryCopies() {
    QList<RecoveryCopy> out;
    const QDir dir(recoveryFolder());
    const QString pattern = QStringLiteral("recovery-*.") + QLatin1String(kProjectSuffix);
    // QDir::Time orders the files by modification time, newest first.
    for (const QString& name : dir.entryList({pattern}, QDir::Files, QDir::Time)) {
        const QString file = dir.filePath(name);
        QLockFile lock(recoveryLockPath(file));
        lock.setStaleLockTime(0);
        // Held: its window is still running. Free (or stale): nobody will save it.
        if (!lock.tryLock(0)) continue;
        // The lock was taken only to probe it, so it is released at once. The copy stays on disk
        // until it is restored or discarded.
        lock.unlock();
        RecoveryCopy copy;
        copy.file = file;
        copy.savedAt = QFileInfo(file).lastModified();
        QFile f(file);
        // A copy that cannot be opened is still listed, with an empty project path (shown as
        // Untitled) and zero photos.
        if (f.open(QIODevice::ReadOnly)) {
            const ProjectLoad parsed = parseProject(f.read(kMaxProjectBytes + 1), file);
            copy.projectPath = parsed.recoveryOf;
            // Counts only the current cells that name a photo file; empty cells add nothing.
            if (parsed.document)
                if (const CellList* cells = parsed.document->currentCells())
                    for (const Cell& c : *cells)
                        copy.photoCount += c.path.isEmpty() ? 0 : 1;
        }
        out.push_back(copy);
    }
    return out;
}

Result writeRecoveryCopy(const CollageDocument& doc, const QString& file, const QString& projectPath) {
    const Result written = writeProject(doc, file, projectPath);
    // The file's permissions are narrowed after the write whether or not the write succeeded, and
    // the write's own result is returned.
    makePrivateFile(file);
    return written;
}

void discardRecoveryCopy(const QString& file) {
    QFile::remove(file);
    // A failed removal, such as a lock file that is already gone, is ignored.
    QFile::remove(recoveryLockPath(file));
}

} // namespace tessaly
