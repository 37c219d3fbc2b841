// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "library/library_pane.h"
#include "library/library_test_support.h"
#include "library/thumbnail_list.h"
#include "shell/shell_test_support.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QDockWidget>
#include <QStatusBar>

#include <set>

using namespace tessaly;
using namespace tessaly::test;

namespace {

QStringList writePhotos(const QTemporaryDir& dir, int n, QSize size) {
    // Colours cycle every five photos, so neighbouring photos differ in content while sharing one
    // size.
    static const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
    QStringList paths;
    for (int i = 0; i < n; ++i)
        paths.push_back(writeSolidPhoto(dir, QStringLiteral("photo%1.png").arg(i), size, colours[i % 5]));
    return paths;
}

} // namespace

TEST(LibraryFrame, ClosingTheWindowMidLoadStopsTheLoaders) {
    QTemporaryDir dir;
    // Sixty 1600 by 1200 photos make the load last well past the first thumbnail.
    writePhotos(dir, 60, {1600, 1200});
    Shell s;
    ThumbnailList& list = s.frame->photoLibrary().thumbList();
    list.showFolder(dir.path());
    ASSERT_TRUE(waitUntil([&] { return list.count() >= 1; }));
    ASSERT_TRUE(list.loading());
    s.frame->close();
    // Closing stops the load at once: loading is already false when close returns.
    EXPECT_FALSE(list.loading());
    const int shown = list.count();
    // Twenty short event-loop passes give any late results of the stopped run a chance to arrive.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(list.count(), shown); // nothing of the stopped run arrives
    // Fewer than sixty shows the run was cut short rather than finishing before the close.
    EXPECT_LT(shown, 60);
    s.frame.reset(); // and the window goes without waiting on anything
}

TEST(LibraryFrame, FillTakesTheLibrarysPhotosIntoEveryCellOfEachStyle) {
    QTemporaryDir dir;
    const QStringList paths = writePhotos(dir, 3, {80, 60});
    const std::set<QString> library(paths.begin(), paths.end());
    const struct {
        const char* name;
        int style;
    } styles[] = {{"grid", ID_BUTTON_GRID},
                  {"classic", ID_BUTTON_CLASSIC},
                  {"free", ID_BUTTON_FREE},
                  {"heart", ID_BUTTON_HEART}};
    for (const auto& c : styles) {
        SCOPED_TRACE(c.name);
        Shell s;
        ThumbnailList& list = s.frame->photoLibrary().thumbList();
        list.showFolder(dir.path());
        ASSERT_TRUE(waitUntil([&] { return !list.loading(); }));
        if (c.style == ID_BUTTON_HEART) s.run(ID_BUTTON_FREE);
        s.run(c.style);
        ASSERT_TRUE(s.run(ID_BUTTON_FILL));
        // Cells are read from currentCells, whatever style was just run.
        const CellList* cells = documentOf(s.session()).currentCells();
        ASSERT_TRUE(cells && !cells->empty());
        std::set<QString> used;
        for (const auto& cell : *cells) {
            // Every cell must hold one of the three library photos.
            EXPECT_TRUE(library.count(cell.path)) << cell.path.toStdString();
            used.insert(cell.path);
        }
        // Fewer photos than cells: each photo is placed, the rest are repeats.
        EXPECT_EQ(used, library);
    }
}

TEST(LibraryFrame, FillSkipsPhotosThatCannotBeReadAndSaysHowMany) {
    QTemporaryDir dir;
    const QStringList good = writePhotos(dir, 2, {80, 60});
    // A hundred 'x' bytes under a .jpg name is listed by the library but cannot be read as a
    // photo.
    const QString broken = writeBytes(dir, "photo9.jpg", QByteArray(100, 'x'));
    Shell s;
    QStringList listed;
    s.frame->listUnreadable = [&](const QStringList& paths) { listed = paths; };
    ThumbnailList& list = s.frame->photoLibrary().thumbList();
    list.showFolder(dir.path());
    ASSERT_TRUE(waitUntil([&] { return !list.loading(); }));
    ASSERT_EQ(list.count(), 3);
    for (int round = 0; round < 5; ++round) { // the choice is random: often enough to pick it
        ASSERT_TRUE(s.run(ID_BUTTON_FILL));
        // Each round every grid cell must end up with a good photo and a loaded image.
        for (const Cell& cell : documentOf(s.session()).gridCells) {
            EXPECT_TRUE(good.contains(cell.path)) << cell.path.toStdString();
            EXPECT_FALSE(cell.image.isNull());
        }
        // With a single unreadable photo the status line names it.
        EXPECT_EQ(s.frame->statusBar()->currentMessage(),
                  "Could not use \u201Cphoto9.jpg\u201D: the file is damaged or is not a photo.");
    }
    EXPECT_TRUE(listed.isEmpty()); // one photo: the status line alone

    // Nothing readable at all: the cells stay as they were and the photos are named.
    QTemporaryDir bad;
    writeBytes(bad, "a.jpg", "x");
    writeBytes(bad, "b.png", "y");
    list.showFolder(bad.path());
    ASSERT_TRUE(waitUntil([&] { return !list.loading(); }));
    // A copy of the whole document is taken so the state after the fill can be compared with it.
    const CollageDocument before = documentOf(s.session());
    s.run(ID_BUTTON_FILL);
    EXPECT_TRUE(documentOf(s.session()) == before);
    // With two unreadable photos, listUnreadable receives both paths instead.
    EXPECT_EQ(listed.size(), 2);
}

TEST(LibraryFrame, ThePaneHoldsTheLibrary) {
    Shell s;
    // The dock's widget is the library itself.
    EXPECT_EQ(s.frame->photoPane()->widget(), &s.frame->photoLibrary());
    EXPECT_EQ(s.frame->photoLibrary().thumbList().count(), 0);
}
