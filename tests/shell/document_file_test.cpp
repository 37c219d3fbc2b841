// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/session_access.h"
#include "io/project_file.h"
#include "session/history.h"
#include "shell/document_file.h"
#include "shell_test_support.h"
#include "support/test_photos.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Recent-document entries in the application button's menu are told apart by text that starts with
// an ampersand mnemonic and ends with the file name; returns null when no entry matches.
QAction* recentEntry(Shell& s, const QString& name) {
    for (QAction* a : s.ribbon().applicationButton()->menu()->actions())
        if (a->text().endsWith(name) && a->text().startsWith('&')) return a;
    return nullptr;
}

} // namespace

TEST(DocumentWindow, ModifiedMarkSaveQuestionAndRecentDocuments) {
    // The recent list is kept in QSettings and outlives the process, so it is cleared before and
    // after to keep other tests from seeing it.
    QSettings().remove("RecentDocuments");
    QTemporaryDir dir;
    const QString file = dir.filePath("holiday.tsp");
    CollageDocument saved;
    {
        Shell s;
        // "[*]" is Qt's placeholder for where the modified mark appears in the title.
        EXPECT_EQ(s.frame->windowTitle(), "Untitled[*] \u2014 Tessaly");
        EXPECT_FALSE(s.frame->isWindowModified());
        EXPECT_FALSE(s.enabled(ID_EDIT_UNDO));

        // Choosing the classic style and entering a count of 7 makes an undoable change that the
        // Undo tooltip names "Classic Count".
        s.run(ID_BUTTON_CLASSIC);
        s.enter(ID_EDIT_CLASSIC_NUM, "7");
        EXPECT_TRUE(s.frame->isWindowModified());
        EXPECT_TRUE(s.ribbon().commandAction(ID_EDIT_UNDO)->isEnabled());
        EXPECT_TRUE(s.ribbon().commandAction(ID_EDIT_UNDO)->toolTip().startsWith("Undo Classic Count"));

        DocumentFile& doc = s.frame->documentFile();
        // Dialogs are callbacks the test replaces, so no user is needed; the returned path has no
        // extension, yet the save still writes holiday.tsp.
        doc.dialogs.chooseSavePath = [&](const QString& suggested) {
            EXPECT_TRUE(suggested.endsWith("Untitled.tsp"));
            return dir.filePath("holiday");
        };
        s.run(ID_FILE_SAVE);
        ASSERT_TRUE(QFile::exists(file));
        EXPECT_EQ(s.frame->windowTitle(), "holiday.tsp[*] \u2014 Tessaly");
        EXPECT_FALSE(s.frame->isWindowModified());
        ASSERT_NE(recentEntry(s, "holiday.tsp"), nullptr);
        // A copy of the saved document is kept to compare with what the restarted window opens.
        saved = documentOf(s.session());

        // A change after saving: closing asks, and Cancel keeps the window and the change.
        s.ribbon().setPosition(ID_SLIDER_MARGIN_LEFT, 30);
        s.run(ID_SLIDER_MARGIN_LEFT);
        EXPECT_TRUE(s.frame->isWindowModified());
        QStringList asked;
        doc.dialogs.askToSave = [&asked](const QString& name) {
            asked.push_back(name);
            return SaveChoice::Cancel;
        };
        // Because the save question is answered with Cancel, close() returns false and the window
        // stays visible.
        EXPECT_FALSE(s.frame->close());
        EXPECT_TRUE(s.frame->isVisible());
        EXPECT_EQ(asked, QStringList{"holiday.tsp"});
        EXPECT_EQ(documentOf(s.session()).marginLeft, 30);

        // Undo back to the saved state clears the mark; Discard then lets the window close.
        s.run(ID_EDIT_UNDO);
        EXPECT_FALSE(s.frame->isWindowModified());
        EXPECT_EQ(s.ribbon().position(ID_SLIDER_MARGIN_LEFT), 0);
        // Redo makes the document differ from the file again, so the next close asks a second
        // time.
        s.run(ID_EDIT_REDO);
        doc.dialogs.askToSave = [&asked](const QString& name) {
            asked.push_back(name);
            return SaveChoice::Discard;
        };
        EXPECT_TRUE(s.frame->close());
        // The Discard answer lets the window close, and asked now holds both questions.
        EXPECT_EQ(asked.size(), 2);
    }
    {
        // After a restart the project is listed, and choosing it brings the saved collage back.
        Shell s;
        // The second Shell finds the entry written by the first, since both read the same
        // QSettings.
        QAction* entry = recentEntry(s, "holiday.tsp");
        ASSERT_NE(entry, nullptr);
        // The tooltip shows the full path while the menu text ends with the file name.
        EXPECT_EQ(entry->toolTip(), file);
        entry->trigger();
        EXPECT_EQ(s.frame->windowTitle(), "holiday.tsp[*] \u2014 Tessaly");
        EXPECT_FALSE(s.frame->isWindowModified());
        EXPECT_EQ(documentOf(s.session()).style, CollageStyle::Classic);
        EXPECT_EQ(documentOf(s.session()).classicCells.size(), saved.classicCells.size());
        EXPECT_EQ(documentOf(s.session()).classicNodes, saved.classicNodes);
        EXPECT_EQ(s.ribbon().text(ID_EDIT_CLASSIC_NUM), "7");
        EXPECT_TRUE(s.ribbon().isImageOn(ID_BUTTON_CLASSIC));
        // A project that was just opened has no undo history.
        EXPECT_FALSE(s.enabled(ID_EDIT_UNDO));
    }
    QSettings().remove("RecentDocuments");
}

TEST(DocumentWindow, UnsavedWorkLeftByACrashIsOfferedBack) {
    CollageSession session;
    session.create(400, 300);
    // The empty braces leave the dialogs at their defaults; only offerRecovery is replaced, on the
    // second file below.
    DocumentFile file(session, {});
    session.record("Classic", [&] { session.enterClassic(6, 5); });
    ASSERT_TRUE(file.isModified());
    // The recorded Classic change left unsaved work, so there is something to write.
    file.writeRecovery();
    ASSERT_TRUE(QFile::exists(file.recoveryPath()));
    // Its own window still runs: not offered.
    for (const RecoveryCopy& c : orphanedRecoveryCopies())
        EXPECT_NE(c.file, file.recoveryPath());

    // The copy of a window that is gone (no lock held) is offered once and restored as unsaved.
    const QString orphan = QFileInfo(file.recoveryPath()).dir().filePath("recovery-999999-1.tsp");
    ASSERT_TRUE(QFile::copy(file.recoveryPath(), orphan));
    const CollageDocument lost = documentOf(session);
    CollageSession fresh;
    fresh.create(400, 300);
    DocumentFile restoring(fresh, {});
    int offered = 0;
    restoring.dialogs.offerRecovery = [&offered](const QList<RecoveryCopy>& copies) {
        ++offered;
        // The answer restores the last copy in the list, at index size minus one.
        return RecoveryAnswer{RecoveryAction::Restore, int(copies.size()) - 1};
    };
    EXPECT_TRUE(restoring.offerRecoveries());
    EXPECT_EQ(offered, 1);
    EXPECT_TRUE(fresh.document() == lost);
    EXPECT_TRUE(restoring.isModified());
    // It became the restoring window's own copy: nothing to offer again.
    EXPECT_FALSE(QFile::exists(orphan));
    EXPECT_TRUE(QFile::exists(restoring.recoveryPath()));

    // Saving (here: going back to a clean state) removes the window's own copy.
    session.history().stack().undo();
    EXPECT_FALSE(file.isModified());
    EXPECT_FALSE(QFile::exists(file.recoveryPath()));
}

TEST(DocumentWindow, PhotosThatCannotBeReadAreNamedNotPlacedBlank) {
    QTemporaryDir dir;
    const QString good = writeSolidPhoto(dir, "good.png", {40, 30}, Qt::red);
    // The heic file holds only a short header and the jpg only 64 bytes of 'x', so neither can be
    // decoded.
    const QString heic = writeBytes(dir, "kite.heic", "ftypheic");
    const QString broken = writeBytes(dir, "broken.jpg", QByteArray(64, 'x'));
    Shell s;
    QStringList listed;
    // listUnreadable is replaced with a callback that records the paths instead of showing them.
    s.frame->listUnreadable = [&](const QStringList& paths) { listed = paths; };
    // Although the unreadable photos come first, the readable one lands in cell 0: unreadable
    // paths take no cell, and the remaining cells stay empty.
    s.frame->placePhotos({heic, broken, good});
    const CollageDocument& d = documentOf(s.session());
    EXPECT_EQ(d.gridCells[0].path, good);
    for (size_t i = 1; i < d.gridCells.size(); ++i)
        EXPECT_TRUE(d.gridCells[i].path.isEmpty()) << i;
    EXPECT_EQ(listed, (QStringList{heic, broken}));
    // The status bar names the unreadable files by file name only, in the order they were given.
    EXPECT_EQ(s.frame->statusBar()->currentMessage(), "2 photos could not be used: kite.heic, broken.jpg.");
}

TEST(DocumentWindow, AProjectTellsMissingPhotosFromUnreadableOnes) {
    QTemporaryDir dir;
    const QString gone = writeSolidPhoto(dir, "gone.png", {40, 30}, Qt::red);
    const QString damaged = writeSolidPhoto(dir, "damaged.png", {40, 30}, Qt::green);
    writeSolidPhoto(dir, "fine.png", {40, 30}, Qt::blue);
    Shell s;
    s.frame->placePhotos({gone, damaged, dir.filePath("fine.png")});
    const QString project = dir.filePath("holiday.tsp");
    ASSERT_TRUE(s.frame->documentFile().saveTo(project));
    // After saving, one photo is deleted and another is overwritten with text, so the project now
    // refers to one missing and one unreadable photo.
    ASSERT_TRUE(QFile::remove(gone));
    QFile spoil(damaged);
    ASSERT_TRUE(spoil.open(QIODevice::WriteOnly | QIODevice::Truncate));
    spoil.write("no longer a picture");
    spoil.close();

    Shell again;
    QStringList offeredMissing, offeredUnreadable;
    again.frame->documentFile().dialogs.offerFindMissing = [&](const QStringList& m, const QStringList& u) {
        offeredMissing = m;
        offeredUnreadable = u;
        // Returning false declines the search for the missing photos.
        return false;
    };
    ASSERT_TRUE(again.frame->documentFile().openPath(project, false));
    EXPECT_EQ(offeredMissing, QStringList{gone});
    EXPECT_EQ(offeredUnreadable, QStringList{damaged});
    EXPECT_EQ(again.frame->documentFile().missingPhotos(), QStringList{gone});
    EXPECT_EQ(again.frame->documentFile().unreadablePhotos(), QStringList{damaged});
    // Find Missing Photos stays enabled while a photo is missing.
    EXPECT_TRUE(again.enabled(ID_FIND_MISSING_PHOTOS));

    // Only a damaged photo: nothing to look for elsewhere.
    ASSERT_TRUE(QFile::copy(dir.filePath("fine.png"), gone));
    Shell third;
    bool offered = false;
    third.frame->documentFile().dialogs.offerFindMissing = [&](const QStringList& m, const QStringList& u) {
        offered = m.isEmpty() && u == QStringList{damaged};
        return true; // even a "yes" must not open a folder chooser
    };
    bool chooserShown = false;
    third.frame->documentFile().dialogs.chooseFolder = [&] {
        chooserShown = true;
        return QString();
    };
    ASSERT_TRUE(third.frame->documentFile().openPath(project, false));
    EXPECT_TRUE(offered);
    EXPECT_FALSE(chooserShown);
    // With no photo missing, Find Missing Photos is disabled, and even a yes answer opened no
    // folder chooser.
    EXPECT_FALSE(third.enabled(ID_FIND_MISSING_PHOTOS));
    QSettings().remove("RecentDocuments"); // the later tests start without recent projects
}
