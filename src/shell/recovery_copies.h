// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "model/result.h"

namespace tessaly {

class CollageDocument;

// A copy of unsaved work, written while a window has changes and left behind when it ends
// without a clean exit.
struct RecoveryCopy {
    QString file;        // the copy in the recovery folder
    QString projectPath; // the project it holds unsaved changes of; empty: never saved
    QDateTime savedAt;
    int photoCount = 0; // photos placed in the copy's collage

    // "holiday.tsp", or "Untitled" for a collage never saved.
    QString projectName() const;
    // "14:02" today, the date and time before.
    QString savedAtText() const;
};

enum class RecoveryAction { Restore, Discard, Later };

// What the user chose for the copy at `index` of the list offered.
struct RecoveryAnswer {
    RecoveryAction action = RecoveryAction::Later;
    int index = 0;
};

// The folder of every window's copy (0700), made when missing.
QString recoveryFolder();
// The lock a running window holds beside its copy.
QString recoveryLockPath(const QString& copy);

// Copies whose window is no longer running, newest first.
QList<RecoveryCopy> orphanedRecoveryCopies();

// Writes the copy atomically, readable by the user alone; it names the project it belongs to.
Result writeRecoveryCopy(const CollageDocument& doc, const QString& file, const QString& projectPath);

// Removes a copy and its lock.
void discardRecoveryCopy(const QString& file);

} // namespace tessaly
