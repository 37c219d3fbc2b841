// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/document_file.h"

#include "io/native_path.h"
#include "io/private_files.h"
#include "io/project_file.h"
#include "session/collage_session.h"
#include "session/file_folders.h"
#include "session/history.h"
#include "session/photo_problem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <atomic>

namespace tessaly {

namespace {

// How long after the last change the recovery copy is written.
constexpr int kRecoveryDelayMs = 2000;
// Both reading and writing cut the recent list to this many entries.
constexpr int kRecentCount = 10;
// Settings key under which the recent list is stored as a string list.
const QString kRecentKey = QStringLiteral("RecentDocuments");

} // namespace

DocumentFile::DocumentFile(CollageSession& c, ProjectDialogs d, QObject* parent)
    : QObject(parent)
    , dialogs(std::move(d))
    , session(c)
    , recoveryTimer(new QTimer(this)) {
    // Any dialog left empty gets a default that behaves like a cancelled or declined dialog: save
    // question cancels, choosers return empty, warnings do nothing, offers are refused. Later
    // calls therefore never invoke an empty std::function.
    if (!dialogs.askToSave) dialogs.askToSave = [](const QString&) { return SaveChoice::Cancel; };
    if (!dialogs.chooseOpenPath) dialogs.chooseOpenPath = [] { return QString(); };
    if (!dialogs.chooseSavePath) dialogs.chooseSavePath = [](const QString&) { return QString(); };
    if (!dialogs.warn) dialogs.warn = [](const QString&) {};
    if (!dialogs.offerFindMissing)
        dialogs.offerFindMissing = [](const QStringList&, const QStringList&) { return false; };
    if (!dialogs.chooseFolder) dialogs.chooseFolder = [] { return QString(); };
    if (!dialogs.offerRecovery)
        dialogs.offerRecovery = [](const QList<RecoveryCopy>&) { return RecoveryAnswer(); };

    // Single-shot and restarted by every change, so the copy is written two seconds after the last
    // change rather than periodically.
    recoveryTimer->setSingleShot(true);
    recoveryTimer->setInterval(kRecoveryDelayMs);
    connect(recoveryTimer, &QTimer::timeout, this, &DocumentFile::writeRecovery);
    QUndoStack& stack = session.history().stack();
    // cleanChanged also drives scheduleRecovery below. Undoing back to the saved state therefore
    // removes the copy as well as the title's modified mark.
    connect(&stack, &QUndoStack::cleanChanged, this, &DocumentFile::titleChanged);
    connect(&stack, &QUndoStack::indexChanged, this, &DocumentFile::scheduleRecovery);
    connect(&stack, &QUndoStack::cleanChanged, this, &DocumentFile::scheduleRecovery);
}

// Only a normal destruction removes the copy. A window that ends without it leaves its copy for
// offerRecoveries.
DocumentFile::~DocumentFile() {
    removeRecovery();
}

QString DocumentFile::displayName() const {
    return projectPath.isEmpty() ? tr("Untitled") : QFileInfo(projectPath).fileName();
}

bool DocumentFile::isModified() const {
    return !session.history().stack().isClean();
}

QString DocumentFile::windowTitle() const {
    // Qt shows the "[*]" placeholder as "*" only while the window is marked modified.
    return QStringLiteral("%1[*] \u2014 Tessaly").arg(displayName());
}

// An unmodified collage passes without a question. Save returns whatever save() returns, which is
// false when Save As is cancelled. Cancel and any other answer stop the caller.
bool DocumentFile::maySave() {
    if (!isModified()) return true;
    switch (dialogs.askToSave(displayName())) {
    case SaveChoice::Save:
        return save();
    case SaveChoice::Discard:
        return true;
    default:
        return false;
    }
}

// The history is cleared so that undo cannot reach into the previous collage. With clean false,
// resetClean leaves no clean index, so a restored collage counts as modified until saved.
void DocumentFile::replaceDocument(const CollageDocument& doc, const QString& newPath, bool clean) {
    session.restoreDocument(doc);
    History& h = session.history();
    h.clear();
    if (clean)
        h.stack().setClean();
    else
        h.stack().resetClean();
    projectPath = newPath;
    emit titleChanged();
    emit documentReplaced();
}

bool DocumentFile::newDocument() {
    if (!maySave()) return false;
    CollageDocument fresh;
    // The client size is read before setDocument replaces the document, so the fresh collage is
    // created at the current size.
    const int w = session.document().clientWidth, h = session.document().clientHeight;
    session.setDocument(fresh);
    session.create(w, h);
    // Problem lists of the previous project must not survive into an empty one.
    missing.clear();
    unreadable.clear();
    replaceDocument(session.document(), QString(), true);
    return true;
}

bool DocumentFile::open() {
    if (!maySave()) return false;
    const QString chosen = dialogs.chooseOpenPath();
    // An empty choice counts as cancelled. askFirst is false because maySave was already asked
    // above.
    return !chosen.isEmpty() && openPath(chosen, false);
}

bool DocumentFile::openPath(const QString& path, bool askFirst) {
    if (askFirst && !maySave()) return false;
    // Photos are only read for their headers when the session receives pictures later; otherwise
    // they are decoded now.
    ProjectLoad loaded =
        readProject(path, session.picturesArriveLater() ? PhotoLoading::HeadersOnly : PhotoLoading::Decode);
    if (!loaded.document) {
        dialogs.warn(loaded.error);
        return false;
    }
    // The absolute path keeps the title and recent list independent of the working directory.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    replaceDocument(*loaded.document, absolute, true);
    noteRecent(absolute);
    sortOutProblems(loaded.missingPhotos);
    if (!missing.isEmpty() || !unreadable.isEmpty()) reportMissing();
    return true;
}

bool DocumentFile::save() {
    return projectPath.isEmpty() ? saveAs() : saveTo(projectPath);
}

bool DocumentFile::saveAs() {
    // An untitled collage suggests the last Projects folder and "Untitled.tsp"; otherwise the
    // project's own folder and name.
    const QString folder = projectPath.isEmpty() ? lastFolderFor(QStringLiteral("Projects"))
                                                 : QFileInfo(projectPath).absolutePath();
    const QString name = projectPath.isEmpty() ? tr("Untitled.tsp") : QFileInfo(projectPath).fileName();
    QString chosen = dialogs.chooseSavePath(QDir(folder).filePath(name));
    if (chosen.isEmpty()) return false;
    // Example: "holiday" becomes "holiday." plus the project suffix. A name with any suffix, such
    // as "holiday.v2", is kept unchanged.
    if (QFileInfo(chosen).suffix().isEmpty()) chosen += QLatin1Char('.') + QLatin1String(kProjectSuffix);
    return saveTo(chosen);
}

// Everything after the write happens only on success. A failed write leaves the path, the clean
// state and the recovery copy as they were.
bool DocumentFile::saveTo(const QString& path) {
    const Result written = writeProject(session.document(), path);
    if (!written.ok) {
        dialogs.warn(written.message);
        return false;
    }
    projectPath = QFileInfo(path).absoluteFilePath();
    session.history().stack().setClean();
    noteRecent(projectPath);
    // Also stops a pending recovery write, even when setClean changed nothing and emitted no
    // signal.
    removeRecovery();
    emit titleChanged();
    return true;
}

// photoIsMissing puts each failed path into exactly one of the two lists.
void DocumentFile::sortOutProblems(const QStringList& failed) {
    missing.clear();
    unreadable.clear();
    for (const QString& p : failed)
        (photoIsMissing(p) ? missing : unreadable).push_back(p);
}

void DocumentFile::reportMissing() {
    // The dialog may answer yes when only unreadable photos are listed; the search then runs only
    // if some are missing.
    if (dialogs.offerFindMissing(missing, unreadable) && !missing.isEmpty()) findMissingPhotos();
}

void DocumentFile::findMissingPhotos() {
    if (missing.isEmpty()) return;
    const QString folder = dialogs.chooseFolder();
    if (folder.isEmpty()) return;
    // Relinking works on a copy, so the session stays untouched when nothing matches.
    CollageDocument relinked = session.document();
    if (relinkPhotos(relinked, missing, folder) == 0) {
        dialogs.warn(tr("None of the missing photos is in \"%1\".").arg(displayPath(folder)));
        return;
    }
    // The background image is checked separately, as a plain file test, and joins the photos that
    // still fail.
    QStringList still = loadProjectPhotos(relinked);
    if (!relinked.backgroundImagePath.isEmpty() && !QFileInfo(relinked.backgroundImagePath).isFile())
        still.push_back(relinked.backgroundImagePath);
    // The relinked collage enters the history as one undoable step.
    session.record(tr("Find Missing Photos"), [&] { session.restoreDocument(relinked); });
    // Saved first because sortOutProblems clears the unreadable list.
    const QStringList before = unreadable;
    sortOutProblems(still);
    // Relinked photos that turned out unreadable join those known before.
    for (const QString& p : before)
        if (!unreadable.contains(p)) unreadable.push_back(p);
}

// Reads the settings on each call and cuts a longer stored list to ten.
QStringList DocumentFile::recentDocuments() {
    return QSettings().value(kRecentKey).toStringList().mid(0, kRecentCount);
}

// Example: [a, b, c] with b noted becomes [b, a, c]. A path appears only once, and an eleventh
// entry drops off the end.
void DocumentFile::noteRecent(const QString& path) {
    QStringList list = recentDocuments();
    list.removeAll(path);
    list.prepend(path);
    list = list.mid(0, kRecentCount);
    QSettings().setValue(kRecentKey, list);
    emit recentDocumentsChanged(list);
}

// The lock file is created lazily on the first call, from a const method, hence the const_cast.
// The name joins the recovery folder, the process id and a process-wide counter:
// "recovery-<pid>-<n>.lock", so each window of one process gets its own file.
QString DocumentFile::recoveryPath() const {
    // One copy per window: the process and a number within it name it.
    static std::atomic<int> counter{0};
    if (!recoveryLock) {
        const int n = ++counter;
        const QString base = QStringLiteral("%1/recovery-%2-%3.")
                                 .arg(recoveryFolder())
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(n);
        auto* self = const_cast<DocumentFile*>(this);
        self->recoveryLock = std::make_unique<QLockFile>(base + QStringLiteral("lock"));
        // Stale time 0 and a zero-wait tryLock, so creating the lock never blocks.
        self->recoveryLock->setStaleLockTime(0);
        self->recoveryLock->tryLock(0);
        makePrivateFile(self->recoveryLock->fileName());
    }
    QString p = recoveryLock->fileName();
    // Drops "lock" but keeps the dot, so the copy is "recovery-<pid>-<n>." followed by the project
    // suffix.
    p.chop(4);
    return p + QLatin1String(kProjectSuffix);
}

// Runs on every history change. A modified collage restarts the delay, and an unmodified one loses
// its copy at once.
void DocumentFile::scheduleRecovery() {
    if (isModified())
        recoveryTimer->start();
    else
        removeRecovery();
}

// Checked again when the timer fires; the collage may have become clean during the delay.
void DocumentFile::writeRecovery() {
    if (!isModified()) {
        removeRecovery();
        return;
    }
    // A failed copy is tried again after the next change; it never interrupts the user.
    writeRecoveryCopy(session.document(), recoveryPath(), projectPath);
}

void DocumentFile::removeRecovery() {
    recoveryTimer->stop();
    // Without a lock, recoveryPath was never called and no copy exists. The guard also avoids
    // creating a lock just to delete a file.
    if (recoveryLock) QFile::remove(recoveryPath());
}

bool DocumentFile::offerRecoveries() {
    QList<RecoveryCopy> copies = orphanedRecoveryCopies();
    while (!copies.isEmpty()) {
        const RecoveryAnswer answer = dialogs.offerRecovery(copies);
        // Later or an out-of-range index ends the offer. Every copy not yet handled stays on disk.
        if (answer.action == RecoveryAction::Later || answer.index < 0 || answer.index >= copies.size())
            return false;
        // Taken out of the list, so the next round offers only the remaining copies. A copy that
        // fails to load stays on disk but is not offered again here.
        const RecoveryCopy copy = copies.takeAt(answer.index);
        if (answer.action == RecoveryAction::Discard) {
            discardRecoveryCopy(copy.file);
            continue;
        }
        ProjectLoad loaded = readProject(copy.file);
        if (!loaded.document) {
            // Kept where it is: a copy is never deleted without the user's word.
            dialogs.warn(loaded.error);
            continue;
        }
        // Clean is false and the path is the copy's project, so Save writes to the original
        // project.
        replaceDocument(*loaded.document, copy.projectPath, false);
        // The copy becomes this window's own, so the work is on disk at every moment until
        // it is saved or a newer copy replaces it.
        recoveryTimer->stop();
        const QString own = recoveryPath();
        // The old file is removed because QFile::rename fails when the target exists.
        QFile::remove(own);
        if (QFile::rename(copy.file, own)) {
            QFile::remove(recoveryLockPath(copy.file));
            makePrivateFile(own);
        } else {
            // If the rename fails, a fresh copy is written at this window's path, and the orphaned
            // file stays where it was.
            writeRecovery();
        }
        sortOutProblems(loaded.missingPhotos);
        if (!missing.isEmpty() || !unreadable.isEmpty()) reportMissing();
        return true;
    }
    // Reached when every copy was discarded or failed to load.
    return false;
}

} // namespace tessaly
