// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include "shell/recovery_copies.h"

#include <functional>
#include <memory>

class QTimer;

namespace tessaly {

class CollageSession;

enum class SaveChoice { Save, Discard, Cancel };

// The questions and file choosers a project needs of the user; tests replace them.
struct ProjectDialogs {
    std::function<SaveChoice(const QString& name)> askToSave;
    std::function<QString()> chooseOpenPath;                         // empty: cancelled
    std::function<QString(const QString& suggested)> chooseSavePath; // empty: cancelled
    std::function<void(const QString& message)> warn;
    // Lists the photos not found and those found but unreadable; true when the user wants to
    // look for the missing ones now (offered only when some are missing).
    std::function<bool(const QStringList& missing, const QStringList& unreadable)> offerFindMissing;
    std::function<QString()> chooseFolder; // empty: cancelled
    // Copies of unsaved work left by windows that ended without a clean exit (newest first):
    // which one to restore or discard, or to keep them all for later.
    std::function<RecoveryAnswer(const QList<RecoveryCopy>& copies)> offerRecovery;
};

// The collage as a file: its project path, whether it has changes not yet saved, the
// recent projects, the save question, and the recovery copy written while changes are unsaved.
class DocumentFile : public QObject {
    Q_OBJECT
public:
    DocumentFile(CollageSession& session, ProjectDialogs dialogs, QObject* parent = nullptr);
    ~DocumentFile() override;

    ProjectDialogs dialogs;

    QString path() const { return projectPath; }
    // "name.tsp" or "Untitled".
    QString displayName() const;
    bool isModified() const;
    // The window title with Qt's modified placeholder: "name.tsp[*] — Tessaly".
    QString windowTitle() const;

    // Asks to save a modified collage. True when the caller may go on (saved or discarded).
    bool maySave();
    // New, Open, Save and Save As as the menu runs them; false when cancelled or failed.
    bool newDocument();
    bool open();
    bool openPath(const QString& path, bool askFirst = true);
    bool save();
    bool saveAs();
    bool saveTo(const QString& path);
    // Relinks the photos last reported missing from a folder the user picks.
    void findMissingPhotos();
    QStringList missingPhotos() const { return missing; }
    // The photos of the project that are there but cannot be read (damaged, or of a kind
    // Tessaly cannot open): looking elsewhere cannot help them.
    QStringList unreadablePhotos() const { return unreadable; }

    // The last ten projects, newest first, kept in the settings.
    static QStringList recentDocuments();
    void noteRecent(const QString& path);

    // The recovery copy of this window, in the application data folder.
    QString recoveryPath() const;
    void writeRecovery();
    void removeRecovery();
    // Offers the recovery copies of windows that ended without a clean exit, all of them, until
    // the user restores one or keeps the rest for later; answers whether one was restored. A
    // copy is deleted only when discarded; the one restored becomes this window's own copy, kept
    // until the collage is saved. The collage comes back as unsaved changes of its project.
    bool offerRecoveries();

signals:
    void titleChanged();
    void recentDocumentsChanged(const QStringList& paths);
    // The whole collage was replaced (New, Open, restore).
    void documentReplaced();

private:
    void replaceDocument(const class CollageDocument& doc, const QString& newPath, bool clean);
    void scheduleRecovery();
    void reportMissing();
    // Splits the paths a load could not draw into `missing` and `unreadable`.
    void sortOutProblems(const QStringList& failed);

    CollageSession& session;
    QString projectPath;
    QStringList missing;
    QStringList unreadable;
    QTimer* recoveryTimer;
    std::unique_ptr<QLockFile> recoveryLock;
};

} // namespace tessaly
