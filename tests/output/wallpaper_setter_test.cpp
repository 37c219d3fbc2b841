// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/page_size.h"
#include "output/wallpaper_dialog.h"
#include "session/collage_session.h"
#include "support/session_access.h"
#include "support/test_photos.h"
#include "wallpaper/recording_runner.h"
#include "wallpaper/wallpaper_setter.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Writes a small file standing for the collage and counts the writes.
struct FakeWriter {
    // `writes` counts every call, failed ones included. The file body carries the write's number
    // so a test can tell which collage a path holds.
    int writes = 0;
    bool fail = false;
    WallpaperWriter writer() {
        return [this](const QString& path) {
            ++writes;
            // A failing write touches no file and returns the "disk full" reason, which later
            // shows up in the outcome's message.
            if (fail) return Result::failure("Cannot write \"" + path + "\": disk full");
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly)) return Result::failure("cannot open");
            f.write("BM collage " + QByteArray::number(writes));
            return Result::success();
        };
    }
};

// The last argument of the last recorded command stands for the value handed to the desktop. It is
// empty when no command ran.
QString lastValueSet(const RecordingRunner& runner) {
    return runner.calls.isEmpty() ? QString() : runner.calls.last().last();
}

} // namespace

// Empty, relative, dot-relative and absolute-but-missing folders are all refused before any write
// or command. The missing folder is not created either.
TEST(WallpaperSetter, FolderMustBeAbsoluteAndExist) {
    QTemporaryDir dir;
    const QString cases[] = {"", "Pictures", "./Pictures", dir.filePath("missing/deeper")};
    for (const QString& folder : cases) {
        RecordingRunner runner;
        FakeWriter w;
        const WallpaperOutcome o = setCollageAsWallpaper(folder, w.writer(), "GNOME", runner);
        EXPECT_FALSE(o.written) << folder.toStdString();
        EXPECT_FALSE(o.message.isEmpty());
        EXPECT_EQ(w.writes, 0);
        EXPECT_TRUE(runner.calls.isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing")));
}

TEST(WallpaperSetter, WritesIntoTessalySubfolderThenSetsTheDesktop) {
    QTemporaryDir dir;
    RecordingRunner runner;
    answerLikeADesktop(runner);
    FakeWriter w;
    const WallpaperOutcome o = setCollageAsWallpaper(dir.path(), w.writer(), "GNOME", runner);
    ASSERT_TRUE(o.set) << o.message.toStdString();
    EXPECT_TRUE(o.message.isEmpty());
    EXPECT_EQ(o.file, dir.filePath("Tessaly/qavrix.bmp"));
    EXPECT_TRUE(QFileInfo::exists(o.file));
    // The desktop receives the file's URL wrapped in single quotes.
    EXPECT_EQ(lastValueSet(runner), "'" + QUrl::fromLocalFile(o.file).toString() + "'");
}

// Successive sets alternate between qavrix.bmp and qavrix-2.bmp, so each set hands the desktop a
// path different from the one it shows. After each set only that file remains, and its body number
// is i + 1.
TEST(WallpaperSetter, ANewCollageReachesTheDesktopUnderANewPath) {
    QTemporaryDir dir;
    RecordingRunner runner;
    answerLikeADesktop(runner);
    FakeWriter w;
    QStringList shown, files;
    for (int i = 0; i < 3; ++i) {
        const WallpaperOutcome o = setCollageAsWallpaper(dir.path(), w.writer(), "MATE", runner);
        ASSERT_TRUE(o.set);
        shown << lastValueSet(runner);
        files << o.file;
        // Only the file the desktop shows is kept, and it holds the newest collage.
        EXPECT_EQ(QDir(dir.filePath("Tessaly")).entryList(QDir::Files),
                  QStringList{QFileInfo(o.file).fileName()});
        QFile f(o.file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "BM collage " + QByteArray::number(i + 1));
    }
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_NE(shown[1], shown[2]);
    EXPECT_EQ(files[0], dir.filePath("Tessaly/qavrix.bmp"));
    EXPECT_EQ(files[1], dir.filePath("Tessaly/qavrix-2.bmp"));
    EXPECT_EQ(files[2], files[0]);
}

TEST(WallpaperSetter, FailedSetKeepsThePictureTheDesktopShows) {
    QTemporaryDir dir;
    RecordingRunner runner;
    answerLikeADesktop(runner);
    FakeWriter w;
    ASSERT_TRUE(setCollageAsWallpaper(dir.path(), w.writer(), "GNOME", runner).set);
    {
        // Set a minute ago.
        QFile shown(dir.filePath("Tessaly/qavrix.bmp"));
        ASSERT_TRUE(shown.open(QIODevice::ReadWrite));
        shown.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    }
    // The runner is scripted so the desktop-setting command fails with the text "dconf is locked".
    runner.answers["gsettings set"] = {true, 1, {}, "dconf is locked"};
    const WallpaperOutcome failed = setCollageAsWallpaper(dir.path(), w.writer(), "GNOME", runner);
    // The new file was written but not applied. The message carries both the command's error and
    // the new file's path, and the shown picture stays in place.
    EXPECT_TRUE(failed.written);
    EXPECT_FALSE(failed.set);
    EXPECT_TRUE(failed.message.contains("dconf is locked") && failed.message.contains(failed.file))
        << failed.message.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("Tessaly/qavrix.bmp"))); // still on the desktop
    // The next try must again give the desktop a path it does not show.
    runner.answers.remove("gsettings set");
    const WallpaperOutcome retried = setCollageAsWallpaper(dir.path(), w.writer(), "GNOME", runner);
    ASSERT_TRUE(retried.set);
    // Because the failed try never reached the desktop, qavrix.bmp is still the shown path and the
    // retry must avoid it.
    EXPECT_EQ(retried.file, dir.filePath("Tessaly/qavrix-2.bmp"));
}

TEST(WallpaperSetter, NothingIsSetWhenTheFileWasNotWritten) {
    QTemporaryDir dir;
    RecordingRunner runner;
    answerLikeADesktop(runner);
    FakeWriter w;
    // When the write fails, no desktop command runs and the writer's reason is passed on.
    w.fail = true;
    const WallpaperOutcome o = setCollageAsWallpaper(dir.path(), w.writer(), "XFCE", runner);
    EXPECT_FALSE(o.written);
    EXPECT_TRUE(o.message.contains("disk full"));
    EXPECT_TRUE(runner.calls.isEmpty());

    // "Tessaly" taken by a file: the subfolder cannot be made.
    QTemporaryDir other;
    // A plain file named Tessaly blocks the subfolder. The failure names it and the writer is
    // never called.
    writeBytes(other, "Tessaly", "x");
    FakeWriter w2;
    const WallpaperOutcome blocked = setCollageAsWallpaper(other.path(), w2.writer(), "XFCE", runner);
    EXPECT_FALSE(blocked.written);
    EXPECT_TRUE(blocked.message.contains("Tessaly"));
    EXPECT_EQ(w2.writes, 0);
}

TEST(WallpaperSetter, UnknownDesktopGetsTheFileAndAMessageNamingIt) {
    QTemporaryDir dir;
    RecordingRunner runner;
    FakeWriter w;
    for (int i = 0; i < 2; ++i) {
        // For an unrecognised desktop the file is written but not set, no command runs, and the
        // message names both the file and the desktop.
        const WallpaperOutcome o = setCollageAsWallpaper(dir.path(), w.writer(), "LXQt", runner);
        EXPECT_TRUE(o.written);
        EXPECT_FALSE(o.set);
        // Set by hand, so always under the one name.
        EXPECT_EQ(o.file, dir.filePath("Tessaly/qavrix.bmp"));
        EXPECT_TRUE(o.message.contains(o.file) && o.message.contains("LXQt")) << o.message.toStdString();
    }
    EXPECT_TRUE(runner.calls.isEmpty());
}

TEST(WallpaperDialog, ShowsTheQuestionFolderAndStandardButtons) {
    WallpaperDialog d("/home/u/Pictures");
    EXPECT_EQ(d.windowTitle(), "Set as Wallpaper");
    QStringList labels;
    for (QLabel* l : d.findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.contains("Make this collage your desktop background?"));
    EXPECT_TRUE(labels.contains("Save it in:"));
    EXPECT_EQ(d.pathEdit->text(), "/home/u/Pictures");
    EXPECT_EQ(d.browseButton->text(), "Browse\u2026");
    EXPECT_EQ(d.buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_TRUE(d.buttons->button(QDialogButtonBox::Ok)->isDefault());
}

TEST(WallpaperDialog, BrowseOkAndCancel) {
    WallpaperDialog d("/start");
    QString askedFrom;
    // The injected picker receives the current path as its start. An empty answer counts as a
    // cancelled picker.
    d.chooseFolder = [&askedFrom](QWidget*, const QString& start) {
        askedFrom = start;
        return QString();
    };
    d.browseButton->click();
    EXPECT_EQ(askedFrom, "/start");
    EXPECT_EQ(d.pathEdit->text(), "/start"); // cancelled picker changes nothing
    d.chooseFolder = [](QWidget*, const QString&) { return QStringLiteral("/media/usb/walls"); };
    d.browseButton->click();
    EXPECT_EQ(d.pathEdit->text(), "/media/usb/walls");
    // OK stores the edit's text, typed or picked, in `savePath`.
    d.pathEdit->setText("/typed/by/hand");
    d.buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.savePath, "/typed/by/hand");

    WallpaperDialog cancelled("/start");
    cancelled.pathEdit->setText("/other");
    // Cancel leaves `savePath` at the starting folder even though the edit was changed.
    cancelled.buttons->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_EQ(cancelled.savePath, "/start");
}

TEST(WallpaperCommand, WritesTheFullPageAsBitmapAndSetsIt) {
    QTemporaryDir dir;
    CollageSession session;
    documentOf(session).pagePreset = 5; // 720 x 480
    session.create(300, 200);
    auto runner = std::make_shared<RecordingRunner>();
    answerLikeADesktop(*runner);
    WallpaperServices s;
    s.startFolder = "/not/used";
    QString offered;
    // The start folder goes to `confirmFolder` unchanged, and its answer decides where the file
    // goes.
    s.confirmFolder = [&](const QString& start) -> std::optional<QString> {
        offered = start;
        return dir.path();
    };
    QStringList failures;
    s.failed = [&](const QString& why) { failures << why; };
    s.currentDesktop = "GNOME";
    s.runner = runner;
    const WallpaperOutcome o = runWallpaperCommand(session, s);
    EXPECT_EQ(offered, "/not/used");
    ASSERT_TRUE(o.set) << o.message.toStdString();
    EXPECT_TRUE(failures.isEmpty());
    QImageReader reader(o.file);
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format(), "bmp");
    // A 720 x 480 page is smaller than any screen here, so the bitmap keeps the full page size.
    EXPECT_EQ(reader.size(), QSize(720, 480));

    // A cancelled dialog writes and sets nothing.
    runner->calls.clear();
    // A folder dialog answered with nullopt writes nothing and runs no command.
    s.confirmFolder = [](const QString&) { return std::nullopt; };
    EXPECT_FALSE(runWallpaperCommand(session, s).written);
    EXPECT_TRUE(runner->calls.isEmpty());
}

// The page is scaled down, keeping its shape, to the smallest size covering the screen. For 10000
// x 5000 on 1920 x 1080, height 1080 gives width 2160, which covers 1920. A square page must reach
// width 1920, so it becomes 1920 x 1920. If covering would leave no page side smaller than before,
// or no screen is known, the page size stands.
TEST(WallpaperSize, CoversTheLargestScreenButNeverExceedsThePage) {
    const struct {
        QSize page, screen, expected;
    } cases[] = {
        {{10000, 10000}, {1920, 1080}, {1920, 1920}}, // square page: covers the wide screen
        {{10000, 5000}, {1920, 1080}, {2160, 1080}},
        {{3000, 2000}, {3840, 2160}, {3000, 2000}}, // smaller than the screen
        {{720, 480}, {1920, 1080}, {720, 480}},     // smaller than the screen: as it is
        {{1920, 1080}, {1920, 1080}, {1920, 1080}},
        {{30000, 10}, {1920, 1080}, {30000, 10}}, // covering would need the whole page
        {{4000, 3000}, {}, {4000, 3000}},         // no screen known
    };
    for (const auto& c : cases)
        EXPECT_EQ(wallpaperSize(c.page, c.screen), c.expected)
            << c.page.width() << "x" << c.page.height() << " on " << c.screen.width();
}

TEST(WallpaperCommand, AHugePageIsWrittenAtTheScreensSizeAndSaysWhere) {
    QTemporaryDir dir;
    CollageSession session;
    documentOf(session).pagePreset = kPresetCustom;
    documentOf(session).customWidth = 6000;
    documentOf(session).customHeight = 4000;
    session.create(300, 200);
    auto runner = std::make_shared<RecordingRunner>();
    answerLikeADesktop(*runner);
    WallpaperServices s;
    s.confirmFolder = [&](const QString&) -> std::optional<QString> { return dir.path(); };
    s.screenSize = {1920, 1080};
    QString told;
    s.succeeded = [&](const WallpaperOutcome& o) { told = o.file; };
    s.currentDesktop = "GNOME";
    s.runner = runner;
    const WallpaperOutcome o = runWallpaperCommand(session, s);
    ASSERT_TRUE(o.set) << o.message.toStdString();
    EXPECT_EQ(told, o.file);
    // 6000 x 4000 on 1920 x 1080: fitting the width gives 1920 x 1280, and 1280 already covers
    // 1080.
    EXPECT_EQ(QImageReader(o.file).size(), QSize(1920, 1280));
}

TEST(WallpaperCommand, AnUnwritableTargetIsReportedAndTheDesktopLeftAlone) {
    QTemporaryDir dir;
    CollageSession session;
    documentOf(session).pagePreset = 5;
    session.create(300, 200);
    // A folder where the bitmap should go: no complete file can replace it.
    ASSERT_TRUE(QDir(dir.path()).mkpath("Tessaly/qavrix.bmp"));
    auto runner = std::make_shared<RecordingRunner>();
    WallpaperServices s;
    s.confirmFolder = [&](const QString&) -> std::optional<QString> { return dir.path(); };
    QStringList failures;
    s.failed = [&](const QString& why) { failures << why; };
    s.currentDesktop = "Unknown-Desktop"; // writes under the one fixed name
    s.runner = runner;
    const WallpaperOutcome o = runWallpaperCommand(session, s);
    EXPECT_FALSE(o.written);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().contains("qavrix.bmp")) << failures.first().toStdString();
    EXPECT_TRUE(runner->calls.isEmpty());
}
