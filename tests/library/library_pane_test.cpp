// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "library/image_button.h"
#include "library/library_browser.h"
#include "library/library_pane.h"
#include "library/library_test_support.h"
#include "library/places.h"
#include "library/progress_strip.h"
#include "library/thumbnail_list.h"
#include "support/test_photos.h"

#include <QDir>
#include <QFileSystemModel>
#include <QListWidget>
#include <QProgressBar>
#include <QSettings>
#include <QSplitter>
#include <QTest>
#include <QTreeView>

using namespace tessaly;
using namespace tessaly::test;

namespace {

std::array<int, 4> enabledFlags(LibraryBrowser& f) {
    // Reads the enabled state of buttons 0 to 3 (Add File, Add Folder, Delete, Clear) into an
    // array that compares directly with the 0 and 1 tables below.
    return {f.button(0).enabled, f.button(1).enabled, f.button(2).enabled, f.button(3).enabled};
}

} // namespace

TEST(PhotoPane, FillsItsDockAndSharesTheHeightThroughASplitter) {
    LibraryPane pane{QString()};
    pane.resize(300, 700);
    pane.show();
    // Events are processed after show so the layout has placed the children before any geometry is
    // read.
    QApplication::processEvents();
    LibraryBrowser& f = pane.shellFolder();
    // The browser fills the whole pane.
    EXPECT_EQ(f.geometry(), QRect(0, 0, 300, 700));
    // Places, tree and list one above the other, each as wide as the pane allows.
    const int places = f.placesList().geometry().top(), tree = f.folderTree().geometry().top(),
              list = f.thumbList().geometry().top();
    EXPECT_LT(places, tree);
    EXPECT_LT(tree, list);
    // 290 of 300 leaves room for frames and margins while still needing nearly the full width.
    EXPECT_GE(f.thumbList().width(), 290);
    // A maximised window: the tree and the list grow with it.
    const int treeBefore = f.folderTree().height(), listBefore = f.thumbList().height();
    // The pane doubles in both directions.
    pane.resize(600, 1400);
    QApplication::processEvents();
    EXPECT_EQ(f.geometry(), QRect(0, 0, 600, 1400));
    EXPECT_GT(f.folderTree().height(), treeBefore);
    EXPECT_GT(f.thumbList().height(), listBefore);
    // Again within 10 pixels of the pane's new 600 width.
    EXPECT_GE(f.thumbList().width(), 590);
}

TEST(PhotoPane, TheSplitterSizesTheUserGaveAreRemembered) {
    QList<int> given;
    {
        // This first pane lives only in the enclosing block, so it is destroyed before the second
        // one is made.
        LibraryPane pane{QString()};
        pane.resize(300, 800);
        pane.show();
        QApplication::processEvents();
        QSplitter& split = pane.shellFolder().splitter();
        // The splitter may adjust the requested sizes, so the sizes it actually took are the ones
        // that must come back.
        split.setSizes({60, 500, 200});
        given = split.sizes();
        // setSizes alone does not emit splitterMoved; emitting it by hand makes the change look
        // like a drag of the handle.
        emit split.splitterMoved(60, 1); // as a drag of the handle reports it
    }
    LibraryPane again{QString()};
    again.resize(300, 800);
    again.show();
    QApplication::processEvents();
    // A fresh pane of the same size restores the sizes the first one was left with.
    EXPECT_EQ(again.shellFolder().splitter().sizes(), given);
}

TEST(ShellFolder, FirstStartOpensPicturesThenTheLastFolderShown) {
    QTemporaryDir home;
    const QString pictures = home.filePath("Pictures");
    // The temporary directory serves as the home folder, with Pictures/holiday inside it.
    ASSERT_TRUE(QDir().mkpath(pictures + "/holiday"));
    writeSolidPhoto(home, "Pictures/holiday/a.png", {40, 30}, Qt::red);
    // XDG user dirs name the Pictures folder; a fresh home has no last folder.
    QTemporaryDir config;
    QFile dirs(config.filePath("user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    // One line in the user-dirs.dirs format, naming the Pictures folder by absolute path.
    dirs.write(QStringLiteral("XDG_PICTURES_DIR=\"%1\"\n").arg(pictures).toUtf8());
    dirs.close();
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME now points at the temporary config, so the Pictures folder is looked up
    // there; the old value is put back at the end.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // Removing the Library group leaves no remembered folder, so the start falls to Pictures.
    QSettings().remove("Library");
    EXPECT_EQ(libraryStartFolder(), pictures);
    {
        LibraryBrowser f{QString()};
        f.thumbList().cache = ThumbnailCache(QString());
        f.openStartFolder();
        ASSERT_TRUE(waitUntil([&] { return !f.thumbList().loading(); }));
        const auto* model = static_cast<QFileSystemModel*>(f.folderTree().model());
        // The tree's current index ends on Pictures after openStartFolder.
        EXPECT_EQ(model->filePath(f.folderTree().currentIndex()), pictures);
        // The user goes into the holiday folder: its photo shows, and it is remembered.
        f.showFolder(pictures + "/holiday");
        ASSERT_TRUE(waitUntil([&] { return !f.thumbList().loading(); }));
        EXPECT_EQ(f.thumbList().count(), 1);
    }
    // Showing the holiday folder made it the folder to start from.
    EXPECT_EQ(libraryStartFolder(), pictures + "/holiday");
    LibraryBrowser next{QString()};
    next.thumbList().cache = ThumbnailCache(QString());
    next.openStartFolder();
    ASSERT_TRUE(waitUntil([&] { return !next.thumbList().loading(); }));
    // A second browser opens holiday and shows its one photo.
    EXPECT_EQ(next.thumbList().count(), 1);
    // A remembered folder that is gone: Pictures again.
    QSettings().setValue("Library/Folder", home.filePath("gone"));
    EXPECT_EQ(libraryStartFolder(), pictures);
    // Settings and environment are put back so later tests see neither.
    QSettings().remove("Library");
    qputenv("XDG_CONFIG_HOME", oldConfig);
}

TEST(LibraryPlaces, HomePicturesRecentFoldersEachOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("one")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("two")));
    // dir/one appears twice, once with a trailing slash, dir/gone does not exist, and the home
    // folder is listed among the recent ones.
    const QStringList recent{dir.filePath("one"), dir.filePath("gone"), dir.filePath("two"),
                             dir.filePath("one/"), QDir::homePath()};
    const QList<Place> places = libraryPlaces(recent);
    ASSERT_FALSE(places.isEmpty());
    // Home comes first.
    EXPECT_EQ(places.front().kind, Place::Kind::Home);
    EXPECT_EQ(places.front().path, QDir::homePath());
    QStringList recents, paths;
    for (const Place& p : places) {
        paths.push_back(p.path);
        if (p.kind == Place::Kind::Recent) recents.push_back(p.label);
    }
    // Missing folders are left out, none shows twice, Home is not repeated as a recent one.
    EXPECT_EQ(recents, (QStringList{"one", "two"}));
    // removeDuplicates returns how many it removed; zero means every place path is distinct.
    EXPECT_EQ(paths.removeDuplicates(), 0);
    for (const char* mount : {"/media/usb", "/run/media/me/CARD", "/mnt/disk"})
        EXPECT_TRUE(isRemovableMountPoint(mount)) << mount;
    for (const char* mount : {"/", "/home", "/media/", "/boot/efi"})
        EXPECT_FALSE(isRemovableMountPoint(mount)) << mount;
}

TEST(LibraryPlaces, AClickOnAPlaceShowsItsFolder) {
    QTemporaryDir dir;
    writeSolidPhoto(dir, "a.png", {40, 30}, Qt::red);
    writeSolidPhoto(dir, "b.png", {40, 30}, Qt::blue);
    // The folder is stored as a recent one so that refreshPlaces lists it.
    QSettings().setValue("Library/RecentFolders", QStringList{dir.path()});
    LibraryBrowser f{QString()};
    f.thumbList().cache = ThumbnailCache(QString());
    f.refreshPlaces();
    QListWidgetItem* place = nullptr;
    for (int i = 0; i < f.placesList().count(); ++i)
        if (f.placesList().item(i)->data(Qt::UserRole).toString() == QDir(dir.path()).absolutePath())
            place = f.placesList().item(i);
    ASSERT_NE(place, nullptr);
    // Emitting itemClicked directly acts as a click on the place.
    emit f.placesList().itemClicked(place);
    // The click loads the folder's two photos into the list.
    ASSERT_TRUE(waitUntil([&] { return !f.thumbList().loading() && f.thumbList().count() == 2; }));
    QApplication::processEvents(); // the places are made again afterwards, safely
    EXPECT_GT(f.placesList().count(), 0);
    QSettings().remove("Library");
}

TEST(ShellFolder, ButtonStatesFollowTheLoads) {
    const struct {
        LoadKind kind;
        std::array<int, 4> after; // Add File, Add Folder, Delete, Clear; from all enabled
    } cases[] = {
        {LoadKind::Folder, {0, 0, 0, 0}},
        {LoadKind::Files, {1, 0, 0, 0}},
        {LoadKind::AddFolder, {0, 1, 0, 0}},
        {LoadKind::Drop, {1, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        LibraryBrowser f{QString()};
        // Starting a load of this kind disables the buttons the table marks with 0.
        f.loadStarted(c.kind);
        EXPECT_EQ(enabledFlags(f), c.after);
        f.loadFinished();
        // Finishing any load enables all four again.
        EXPECT_EQ(enabledFlags(f), (std::array<int, 4>{1, 1, 1, 1}));
    }
    LibraryBrowser idle{QString()};
    // Finishing with no load started also leaves all four enabled.
    idle.loadFinished();
    EXPECT_EQ(enabledFlags(idle), (std::array<int, 4>{1, 1, 1, 1}));
    // An "Add File" load keeps what was disabled before it.
    LibraryBrowser f{QString()};
    f.loadStarted(LoadKind::AddFolder);
    f.loadStarted(LoadKind::Files);
    // The Add Folder load turns off Add File; the Files load that follows would leave Add File on
    // by itself but keeps it off, and turns off Add Folder, so all four end disabled.
    EXPECT_EQ(enabledFlags(f), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST(ShellFolder, AFolderChosenInTheTreeDisablesTheButtonsUntilItsLoadEnds) {
    QTemporaryDir dir;
    for (int i = 0; i < 3; ++i)
        writeSolidPhoto(dir, QStringLiteral("p%1.png").arg(i), {40, 30}, Qt::red);
    LibraryBrowser f{QString()};
    f.thumbList().cache = ThumbnailCache(QString());
    // Choosing a folder in the tree starts its load at once, disabling all four buttons.
    f.folderChanged(dir.path());
    EXPECT_EQ(enabledFlags(f), (std::array<int, 4>{0, 0, 0, 0}));
    // A disabled button does not react.
    QTest::mouseClick(&f.button(3), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !f.thumbList().loading(); }));
    // The click on the disabled Clear did nothing: all three photos arrive.
    EXPECT_EQ(f.thumbList().count(), 3);
    EXPECT_EQ(enabledFlags(f), (std::array<int, 4>{1, 1, 1, 1}));
    // Now "Clear" does.
    QTest::mouseClick(&f.button(3), Qt::LeftButton);
    // With the buttons enabled again, Clear empties the list.
    EXPECT_EQ(f.thumbList().count(), 0);
}

TEST(ShellFolder, CancellingTheFolderDialogChangesNothing) {
    LibraryBrowser f{QString()};
    int asked = 0;
    // Returning an empty path acts as a cancelled folder dialog.
    f.chooseFolder = [&] {
        ++asked;
        return QString();
    };
    // Button 1 is Add Folder; the click asks for a folder exactly once.
    QTest::mouseClick(&f.button(1), Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    // Nothing was started, so every button stays enabled.
    EXPECT_EQ(enabledFlags(f), (std::array<int, 4>{1, 1, 1, 1}));
    EXPECT_FALSE(f.thumbList().loading());
}

TEST(PngButton, ShowsTheFrameOfItsState) {
    ImageButton b(1001, QString(), "Add photos…");
    // Frames: 0 at rest, 1 under the mouse, 2 pressed, 3 disabled.
    EXPECT_EQ(b.frameIndex(), 0);
    b.hoverNotice();
    EXPECT_EQ(b.frameIndex(), 1);
    EXPECT_EQ(b.toolTip(), "Add photos…");
    QTest::mousePress(&b, Qt::LeftButton);
    b.leaveNotice(); // pressed and moved off
    // Moving off while pressed still shows the pressed frame.
    EXPECT_EQ(b.frameIndex(), 2);
    int clicks = 0;
    QObject::connect(&b, &ImageButton::buttonClicked, [&](int id) {
        EXPECT_EQ(id, 1001);
        ++clicks;
    });
    // Releasing after leaving still counts as one click carrying the button's id.
    QTest::mouseRelease(&b, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // After the click the button shows its resting frame.
    EXPECT_EQ(b.frameIndex(), 0);
    b.setButtonEnabled(false);
    EXPECT_EQ(b.frameIndex(), 3);
    // A disabled button ignores a click.
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST(PngButton, PaintsTheChosenFrameOfItsStrip) {
    QTemporaryDir dir;
    QImage strip(80, 20, QImage::Format_RGB32);
    const QColor frames[] = {Qt::red, Qt::green, Qt::blue, Qt::gray};
    // The strip holds four 20 pixel square frames side by side, frame k starting at x = k × 20.
    for (int k = 0; k < 4; ++k)
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                strip.setPixelColor(k * 20 + x, y, frames[k]);
    ASSERT_TRUE(strip.save(dir.filePath("strip.bmp")));
    ImageButton b(1001, dir.filePath("strip.bmp"), "Add File");
    b.resize(20, 20);
    // The centre pixel tells which frame is painted.
    EXPECT_TRUE(near(b.grab().toImage().pixel(10, 10), frames[0]));
    b.hoverNotice();
    EXPECT_TRUE(near(b.grab().toImage().pixel(10, 10), frames[1]));
    b.setButtonEnabled(false);
    // Disabled shows the fourth frame.
    EXPECT_TRUE(near(b.grab().toImage().pixel(10, 10), frames[3]));
    ImageButton missing(1002, dir.filePath("none.bmp"), "Add Folder");
    missing.resize(20, 20);
    // With no strip file the button paints a fixed fill colour instead.
    EXPECT_TRUE(near(missing.grab().toImage().pixel(10, 10), QColor(0x64, 0, 0)));
}

TEST(WaitDlg, ShowsProgressOnARangeTo90) {
    QWidget owner;
    owner.resize(800, 600);
    owner.show();
    ProgressStrip strip(&owner);
    strip.showCentred();
    EXPECT_EQ(strip.bar().minimum(), 0);
    // The bar runs from 0 to 90.
    EXPECT_EQ(strip.bar().maximum(), 90);
    strip.setProgress(45);
    EXPECT_EQ(strip.progress(), 45);
    // A value above 90 is held at 90.
    strip.setProgress(100);
    EXPECT_EQ(strip.progress(), 90); // full
    const QPoint offCentre = strip.geometry().center() - owner.geometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 1); // centred, give or take the odd pixel
}
