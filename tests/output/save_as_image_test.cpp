// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/save_as_image.h"
#include "session/collage_session.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <QLabel>

using namespace tessaly;
using namespace tessaly::test;

namespace {

struct Answers {
    QString path;
    bool replace = false;
    QStringList saved, failed;
    int asked = 0;

    // Each call builds fresh callbacks that read the fields through `this` when they run, so a
    // change to `path` or `replace` between calls takes effect on the next save. The Answers
    // object must outlive the returned dialogs.
    SaveAsImageDialogs dialogs() {
        SaveAsImageDialogs d;
        d.choosePath = [this] { return path; };
        d.replaceExisting = [this](const QString&) {
            ++asked;
            return replace;
        };
        d.saved = [this](const QString& p) { saved << p; };
        d.failed = [this](const QString& why) { failed << why; };
        return d;
    }
};

// Preset 5 gives the 720 x 480 page that the size check further down expects.
void smallCollage(CollageSession& session) {
    documentOf(session).pagePreset = 5; // 720 x 480
    session.create(300, 200);
}

// The format is decided from the bytes, not from the suffix, so a file written in the wrong format
// under a right-looking name would still be caught.
QByteArray formatOf(const QString& path) {
    QImageReader r(path);
    r.setDecideFormatFromContent(true);
    return r.format();
}

} // namespace

// A free name comes back unchanged. A taken one gets "(n)" before the extension, with n the first
// unused number from 1: photo.jpg and photo(1).jpg taken give photo(2).jpg. A name without an
// extension gets the number at its end.
TEST(SaveAsImage, AutoRenameFindsTheFirstFreeName) {
    QTemporaryDir dir;
    const QString photo = dir.filePath("photo.jpg");
    EXPECT_EQ(autoRename(photo), photo);
    writeBytes(dir, "photo.jpg", "x");
    writeBytes(dir, "photo(1).jpg", "x");
    EXPECT_EQ(autoRename(photo), dir.filePath("photo(2).jpg"));
    writeBytes(dir, "noext", "x");
    EXPECT_EQ(autoRename(dir.filePath("noext")), dir.filePath("noext(1)"));
}

TEST(SaveAsImage, ExistingFilesAreReplacedOrRenamed) {
    QTemporaryDir dir;
    CollageSession session;
    smallCollage(session);
    writeBytes(dir, "a.png", "old");
    Answers a;
    a.path = dir.filePath("a.png");
    // With `replace` false the user is asked and the file is renamed. The first save takes
    // a(1).png, and since that now exists the second takes a(2).png.
    EXPECT_EQ(saveAsImage(session, a.dialogs()), dir.filePath("a(1).png"));
    EXPECT_EQ(saveAsImage(session, a.dialogs()), dir.filePath("a(2).png"));
    EXPECT_EQ(a.asked, 2);
    EXPECT_EQ(a.saved, QStringList({dir.filePath("a(1).png"), dir.filePath("a(2).png")}));
    EXPECT_EQ(QImage(dir.filePath("a(2).png")).size(), QSize(720, 480));

    // Answering yes overwrites a.png in place. No further numbered name appears, and the old text
    // bytes become a real PNG.
    a.replace = true;
    EXPECT_EQ(saveAsImage(session, a.dialogs()), dir.filePath("a.png"));
    EXPECT_EQ(formatOf(dir.filePath("a.png")), "png");
    EXPECT_FALSE(QFile::exists(dir.filePath("a(3).png")));
}

TEST(SaveAsImage, FormatFollowsTheNameAndFailuresAreSaid) {
    QTemporaryDir dir;
    CollageSession session;
    smallCollage(session);
    Answers a;
    // Upper-case and four-letter suffixes are accepted too, and each picks the matching encoder.
    for (const char* name : {"b.JPG", "c.PNG", "d.tiff"}) {
        a.path = dir.filePath(name);
        EXPECT_FALSE(saveAsImage(session, a.dialogs()).isEmpty()) << name;
    }
    EXPECT_EQ(formatOf(dir.filePath("b.JPG")), "jpeg");
    EXPECT_EQ(formatOf(dir.filePath("c.PNG")), "png");
    EXPECT_EQ(formatOf(dir.filePath("d.tiff")), "tiff");

    // An unsupported suffix fails before anything is written: the result is empty and there is
    // exactly one message naming the suffix.
    a.path = dir.filePath("notes.txt");
    EXPECT_TRUE(saveAsImage(session, a.dialogs()).isEmpty());
    ASSERT_EQ(a.failed.size(), 1);
    EXPECT_TRUE(a.failed[0].contains("txt"));
    EXPECT_FALSE(QFile::exists(dir.filePath("notes.txt")));

    // An empty path from the chooser counts as a cancel, so neither `saved` nor `failed` grows.
    a.path.clear(); // cancelled
    const int saved = int(a.saved.size());
    EXPECT_TRUE(saveAsImage(session, a.dialogs()).isEmpty());
    EXPECT_EQ(a.saved.size(), saved);
    EXPECT_EQ(a.failed.size(), 1);
}

TEST(SaveAsImage, SuccessDialogOffersItsThreeButtons) {
    SaveSuccessDialog d("/tmp/x.jpg");
    EXPECT_EQ(d.windowTitle(), "Image Saved");
    // It says where the file is.
    const QLabel* said = d.findChild<QLabel*>("SavedMessage");
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said->text(), "The collage was saved as \u201Cx.jpg\u201D in the folder /tmp.");
    QStringList labels;
    for (QPushButton* b : d.findChildren<QPushButton*>())
        labels << b->text();
    EXPECT_EQ(labels, QStringList({"Open Image", "Open Folder", "Close"}));
}

// The cancel flag is raised before the job starts. Both the overwrite case and the new-file case
// must fail, keep the old file byte for byte, and leave no temporary behind.
TEST(SaveAsImage, ACancelledExportWritesNothingAndKeepsTheOldFile) {
    QTemporaryDir dir;
    CollageSession session;
    smallCollage(session);
    const QString existing = writeBytes(dir, "old.png", "the user's file");
    for (const QString& path : {existing, dir.filePath("new.png")}) {
        BackgroundExport job;
        job.cancel->store(true);
        job = startExport(documentOf(session), session.getPageSize(), path, ImageFormat::Png, job);
        const Result result = job.result.result();
        EXPECT_FALSE(result.ok);
    }
    QFile old(existing);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "the user's file");
    EXPECT_FALSE(QFile::exists(dir.filePath("new.png")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.png"}); // no stray temporary
}

TEST(SaveAsImage, ALongExportShowsProgressKeepsTheWindowPaintingAndCanBeCancelled) {
    QTemporaryDir dir;
    CollageSession session(nullptr, [] { return QSize(1920, 1080); });
    session.create(300, 200);
    // A 10000 x 10000 page makes the export long enough for the progress dialog and the 50 ms
    // timer to run during it.
    session.setCustomPageSize(10000, 10000);
    // The selected cell is checked at the end to show that exporting does not disturb the session.
    session.selectCell(3);
    Answers answers;
    answers.path = dir.filePath("poster.png");
    QWidget window;
    window.show();
    SaveAsImageDialogs d = answers.dialogs();
    d.parent = &window;
    // While the export runs, the event loop keeps turning: timers fire and the progress
    // dialog appears; pressing its Cancel stops the export.
    int ticks = 0;
    bool sawProgress = false;
    QTimer tick;
    // The timer firing more than five times inside saveAsImage proves the event loop keeps
    // running. Clicking the visible dialog's button cancels the export.
    QObject::connect(&tick, &QTimer::timeout, [&] {
        ++ticks;
        for (QProgressDialog* p : window.findChildren<QProgressDialog*>())
            if (p->isVisible()) {
                sawProgress = true;
                if (QPushButton* cancel = p->findChild<QPushButton*>()) cancel->click();
            }
    });
    tick.start(50);
    EXPECT_TRUE(saveAsImage(session, d).isEmpty());
    EXPECT_TRUE(sawProgress);
    EXPECT_GT(ticks, 5);
    EXPECT_FALSE(QFile::exists(answers.path));
    EXPECT_TRUE(answers.saved.isEmpty());
    EXPECT_TRUE(answers.failed.isEmpty()); // a cancel is the user's choice, not a failure
    EXPECT_EQ(session.selectedCell().value_or(-1), 3);
}
