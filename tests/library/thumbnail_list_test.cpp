// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "io/thumbnail.h"
#include "library/folder_listing.h"
#include "library/library_test_support.h"
#include "library/thumbnail_list.h"
#include "support/photo_kinds_fixtures.h"
#include "support/test_photos.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <set>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Turns each LoadKind into the word the List helper records, so a whole run of starts and ends can
// be compared as one string list; a value outside the switch gives an empty string.
QString kindName(LoadKind kind) {
    switch (kind) {
    case LoadKind::Folder:
        return "folder";
    case LoadKind::Files:
        return "files";
    case LoadKind::AddFolder:
        return "add folder";
    case LoadKind::Drop:
        return "drop";
    }
    return {};
}

// A list that writes its thumbnails to a cache of its own and records what it tells its pane.
struct List {
    // Declared before the list, so it is destroyed after it: the cache folder outlives the list
    // that writes into it.
    QTemporaryDir cacheDir;
    ThumbnailList list;
    QStringList loads; // each load's kind as it starts, "end" when one ends
    QStringList messages;
    List() {
        list.cache = ThumbnailCache(cacheDir.filePath("thumbnails"));
        // Records every message the list would show its pane, in order.
        list.inform = [this](const QString& m) { messages.push_back(m); };
        QObject::connect(&list, &ThumbnailList::loadStarted, [this](LoadKind k) { loads << kindName(k); });
        QObject::connect(&list, &ThumbnailList::loadFinished, [this] { loads << "end"; });
    }
    // Returns waitUntil's result, so callers can ASSERT on it and stop when a load never ends.
    bool idle() {
        return waitUntil([this] { return !list.loading(); });
    }
    // Reads each item's path from its Qt::UserRole data, in row order; tests compare this with
    // photoPaths to check that the view and the path list agree.
    QStringList itemPaths() const {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out.push_back(list.item(i)->data(Qt::UserRole).toString());
        return out;
    }
};

// A folder of `n` small photos named photo0.png ... (of the given colours in turn).
QStringList writePhotos(const QTemporaryDir& dir, int n, const QString& stem = "photo",
                        QSize size = {60, 40}) {
    // The colours repeat every five photos, so photo5 is red again, like photo0.
    static const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
    QStringList paths;
    for (int i = 0; i < n; ++i)
        paths.push_back(
            writeSolidPhoto(dir, QStringLiteral("%1%2.png").arg(stem).arg(i), size, colours[i % 5]));
    // Paths come back in index order, which is also the natural order of the names: photo2 comes
    // before photo10, so folder listings of these files match the returned list.
    return paths;
}

} // namespace

TEST(FolderListing, KeepsAcceptedVisibleFilesOfTheFolderOnly) {
    QTemporaryDir dir;
    writeSolidPhoto(dir, "a.JPG", {20, 20}, Qt::red);
    writeSolidPhoto(dir, "b.tiff", {20, 20}, Qt::red);
    writeBytes(dir, "c.txt", "text");
    writeSolidPhoto(dir, ".d.png", {20, 20}, Qt::red);
    writeBytes(dir, "f.png.txt", "text");
    writeBytes(dir, "noextension", "text");
    ASSERT_TRUE(QDir(dir.path()).mkdir("e.jpg"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    writeSolidPhoto(dir, "sub/g.png", {20, 20}, Qt::red);
    // Only a.JPG and b.tiff pass. The upper-case extension is accepted, while the hidden .d.png,
    // the text files, the extensionless file, the directory named e.jpg and sub/g.png inside the
    // subfolder are all left out.
    EXPECT_EQ(listFolderPhotos(dir.path()), (QStringList{dir.filePath("a.JPG"), dir.filePath("b.tiff")}));
    // An empty path and a folder that does not exist both give an empty list.
    EXPECT_TRUE(listFolderPhotos(QString()).isEmpty());
    EXPECT_TRUE(listFolderPhotos(dir.filePath("missing")).isEmpty());
}

TEST(ThumbList, EveryPhotoKindJoinsTheLibraryWithItsThumbnail) {
    QTemporaryDir dir, dropped;
    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(Qt::red);
    QStringList expected;
    // Encodes the same red image once per extension, in an order that is also the listing's sorted
    // order; encodePhoto gives an empty path on failure, which the next line rejects.
    for (const char* ext : {"avif", "dng", "heic", "ico", "jfif", "jxl", "svg", "webp"})
        expected.push_back(encodePhoto(dir, QStringLiteral("k.%1").arg(ext), red));
    ASSERT_FALSE(expected.contains(QString()));
    writeBytes(dir, "k.txt", "text");
    EXPECT_EQ(listFolderPhotos(dir.path()), expected);
    // A file manager's drop may carry a photo under any name: its content decides.
    const QString unnamed = encodePhoto(dropped, "phone-photo.heic", red);
    // The rename strips the extension, so only the file's content can show that it is a photo.
    ASSERT_TRUE(QFile::rename(unnamed, dropped.filePath("phone-photo")));
    List l;
    l.list.showFolder(dir.path());
    ASSERT_TRUE(l.idle());
    // Of the two dropped files, only the extensionless photo joins; k.txt is left out without any
    // entry of its own.
    l.list.dropFiles({dropped.filePath("phone-photo"), dir.filePath("k.txt")});
    ASSERT_TRUE(l.idle());
    EXPECT_EQ(l.itemPaths(), expected + QStringList{dropped.filePath("phone-photo")});
    for (int i = 0; i < l.list.count(); ++i) {
        const QImage thumb = l.list.item(i)->icon().pixmap(kThumbnailSide, kThumbnailSide).toImage();
        // Samples the centre pixel of each thumbnail at kThumbnailSide, with the looser tolerance
        // of 70 across all eight formats and the dropped one.
        EXPECT_TRUE(near(thumb.pixel(thumb.width() / 2, thumb.height() / 2), QColor(Qt::red), 70))
            << qPrintable(l.itemPaths()[i]);
    }
}

TEST(FolderListing, NamesSortNaturallyWithoutRegardToCase) {
    const struct {
        const char* a;
        const char* b;
    } ordered[] = {
        {"img2.jpg", "img10.jpg"}, {"IMG1.jpg", "img2.jpg"},    {"a.jpg", "B.jpg"},        {"img9", "img10b"},
        {"x1y2", "x1y10"},         {"photo.jpg", "photo1.jpg"}, {"img02.jpg", "img3.jpg"}, {"Z", "z"},
    };
    for (const auto& c : ordered) {
        SCOPED_TRACE(std::string(c.a) + " < " + c.b);
        // Both directions are checked, so each pair is strictly ordered. Digit runs compare by
        // value (img02 before img3, img2 before img10), case is ignored (IMG1 before img2), a
        // shorter name sorts first (photo.jpg before photo1.jpg), and only an exact case tie puts
        // Z before z.
        EXPECT_TRUE(naturalLess(c.a, c.b));
        EXPECT_FALSE(naturalLess(c.b, c.a));
    }
    // Equal names are less in neither direction, as a strict ordering requires.
    EXPECT_FALSE(naturalLess("same", "same"));
}

TEST(ThumbList, AWiderListHoldsMoreColumnsWithTheNamesUnderThePhotos) {
    QTemporaryDir dir;
    writePhotos(dir, 7);
    List l;
    l.list.resize(250, 400);
    l.list.show();
    l.list.showFolder(dir.path());
    ASSERT_TRUE(l.idle());
    ASSERT_EQ(l.list.count(), 7);
    QApplication::processEvents();
    // Counts the leading items that share item 0's placed y, which is the length of the first row.
    auto columns = [&] {
        int n = 0;
        while (n < l.list.count() && l.list.placedPosition(n).y() == l.list.placedPosition(0).y())
            ++n;
        return n;
    };
    EXPECT_EQ(columns(), 2);
    l.list.resize(600, 400);
    QApplication::processEvents();
    // At 250 wide the first row holds 2 thumbnails, and at 600 wide it holds 5.
    EXPECT_EQ(columns(), 5);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(l.list.item(i)->text(), QStringLiteral("photo%1.png").arg(i));
        const QString tip = l.list.itemToolTip(i);
        // Only the start of the tooltip is checked: the name, the size 60 × 40 and the Modified
        // label. The date that follows changes from run to run.
        EXPECT_TRUE(tip.startsWith(QStringLiteral("photo%1.png\n60 \u00D7 40 pixels\nModified ").arg(i)))
            << tip.toStdString();
        EXPECT_FALSE(l.list.isUnreadable(i));
    }
    EXPECT_EQ(l.list.textElideMode(), Qt::ElideMiddle);
    EXPECT_EQ(l.itemPaths(), l.list.photoPaths);
}

TEST(ThumbList, APhotoThatCannotBeReadShowsTheBrokenMarkAndWhy) {
    QTemporaryDir dir;
    writePhotos(dir, 1);
    // Three hundred 'x' bytes under a .jpg name pass the extension filter but cannot be decoded.
    writeBytes(dir, "photo1.jpg", QByteArray(300, 'x'));
    List l;
    l.list.showFolder(dir.path());
    ASSERT_TRUE(l.idle());
    ASSERT_EQ(l.list.count(), 2);
    EXPECT_FALSE(l.list.isUnreadable(0));
    EXPECT_TRUE(l.list.isUnreadable(1));
    EXPECT_EQ(l.list.itemToolTip(1),
              "photo1.jpg\nThis photo cannot be read: the file is damaged or is not a photo.\n300 bytes");
    // Not a blank square: the mark has grey and red in it.
    const QImage mark = l.list.item(1)->icon().pixmap(kThumbnailSide).toImage();
    const QImage good = l.list.item(0)->icon().pixmap(kThumbnailSide).toImage();
    EXPECT_NE(mark, good);
    int red = 0;
    // Counts the strongly red pixels (red above 150, green below 120); more than 10 of them show
    // the mark is drawn and is not the blank fallback.
    for (int y = 0; y < mark.height(); ++y)
        for (int x = 0; x < mark.width(); ++x)
            if (qRed(mark.pixel(x, y)) > 150 && qGreen(mark.pixel(x, y)) < 120) ++red;
    EXPECT_GT(red, 10);
    // Browsing a folder says nothing; adding such a photo is said once, with the unsupported.
    EXPECT_TRUE(l.messages.isEmpty());
    QStringList said;
    QObject::connect(&l.list, &ThumbnailList::photosUnreadable, [&](const QStringList& p) { said += p; });
    // Adds an unreadable photo, a readable one and an .xcf name; photosUnreadable collects
    // notes.xcf before photo1.jpg, and the readable photo is not reported.
    l.list.addChosenFiles(
        {dir.filePath("photo1.jpg"), dir.filePath("photo0.png"), dir.filePath("notes.xcf")});
    ASSERT_TRUE(l.idle());
    EXPECT_EQ(said, (QStringList{dir.filePath("notes.xcf"), dir.filePath("photo1.jpg")}));
}

TEST(ThumbList, ShowFolderReplacesTheLibraryAndReportsStartAndEnd) {
    QTemporaryDir one, two;
    writePhotos(one, 3);
    const QStringList second = writePhotos(two, 2, "other");
    List l;
    l.list.showFolder(one.path());
    ASSERT_TRUE(l.idle());
    l.list.showFolder(two.path());
    ASSERT_TRUE(l.idle());
    EXPECT_EQ(l.list.photoPaths, second);
    EXPECT_EQ(l.itemPaths(), second);
    // Each folder load reports its kind as it starts and "end" as it finishes, and the second load
    // replaces the first one's items completely.
    EXPECT_EQ(l.loads, (QStringList{"folder", "end", "folder", "end"}));

    // An empty path keeps the current items; only a real folder, even an empty one, runs a load.
    l.list.showFolder(QString()); // nothing happens
    EXPECT_EQ(l.list.count(), 2);
    QTemporaryDir empty;
    l.list.showFolder(empty.path());
    ASSERT_TRUE(l.idle());
    EXPECT_EQ(l.list.count(), 0);
    // An empty folder still runs a full load that ends with "end", leaving no items.
    EXPECT_EQ(l.loads.back(), "end");
}

TEST(ThumbList, DeletingKeepsTheOrderAndClosesTheGrid) {
    QTemporaryDir dir;
    const QStringList paths = writePhotos(dir, 5);
    List l;
    l.list.showFolder(dir.path());
    ASSERT_TRUE(l.idle());
    l.list.item(1)->setSelected(true);
    l.list.item(2)->setSelected(true);
    // Returns true when it deletes. Rows 1 and 2 go, and the remaining three keep their relative
    // order in both photoPaths and the items.
    ASSERT_TRUE(l.list.deleteSelected());
    EXPECT_EQ(l.list.photoPaths, (QStringList{paths[0], paths[3], paths[4]}));
    EXPECT_EQ(l.itemPaths(), l.list.photoPaths);
    // Each label still matches its path's file name, so labels moved with their items.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(l.list.item(i)->text(), QFileInfo(l.list.photoPaths[i]).fileName()) << i;
}

TEST(ThumbList, ClearThenAddingTwoFilesShowsExactlyThose) {
    QTemporaryDir dir;
    const QStringList paths = writePhotos(dir, 4);
    List l;
    l.list.showFolder(dir.path());
    ASSERT_TRUE(l.idle());
    l.list.clearAll();
    EXPECT_EQ(l.list.count(), 0);
    EXPECT_TRUE(l.list.photoPaths.isEmpty());
    // Stands in for the file dialog. The order it returns, paths[3] then paths[1], is kept rather
    // than sorted.
    l.list.chooseFiles = [&] { return QStringList{paths[3], paths[1]}; };
    l.list.addFiles();
    ASSERT_TRUE(l.idle());
    EXPECT_EQ(l.list.photoPaths, (QStringList{paths[3], paths[1]}));
    EXPECT_EQ(l.itemPaths(), l.list.photoPaths);
}

TEST(ThumbList, AppendsReportTheirKindAndFollowTheLibrary) {
    QTemporaryDir dir, more, icons;
    const QStringList paths = writePhotos(dir, 2);
    const QStringList added = writePhotos(more, 3, "more");
    const QString icon = writeSolidPhoto(icons, "icon.ico", {16, 16}, Qt::red);
    // Each case starts from a fresh List already holding the two photos of dir, clears the
    // recorded loads, runs one action, and then checks the new load signals and the resulting
    // paths.
    const struct {
        const char* name;
        std::function<void(ThumbnailList&)> act;
        QStringList loads;
        QStringList after;
    } cases[] = {
        {"an icon that Add File offers is added",
         [&](ThumbnailList& t) {
             t.chooseFiles = [&] { return QStringList{icon}; };
             t.addFiles();
         },
         {"files", "end"},
         paths + QStringList{icon}},
        {"cancelled dialog",
         [&](ThumbnailList& t) {
             // A cancelled dialog appends nothing and reports no load at all, not even an end.
             t.chooseFiles = [] { return QStringList(); };
             t.addFiles();
         },
         {},
         paths},
        {"add folder",
         [&](ThumbnailList& t) { t.addFolder(more.path()); },
         {"add folder", "end"},
         paths + added},
        {"drop",
         [&](ThumbnailList& t) {
             // A drop keeps the order in which its files were given.
             t.dropFiles({added[2], icon, added[0]});
         },
         {"drop", "end"},
         paths + QStringList{added[2], icon, added[0]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        List l;
        l.list.showFolder(dir.path());
        ASSERT_TRUE(l.idle());
        // Drops the folder load's own "folder" and "end", so only the action's signals are
        // compared.
        l.loads.clear();
        c.act(l.list);
        ASSERT_TRUE(l.idle());
        EXPECT_EQ(l.loads, c.loads);
        EXPECT_EQ(l.list.photoPaths, c.after);
        EXPECT_EQ(l.itemPaths(), c.after);
    }
}

TEST(ThumbList, AddingAgainDuringAnAppendQueuesBehindIt) {
    QTemporaryDir dir;
    // Twelve 1200-by-900 photos make the first append still running at the next assertion, which
    // the test requires.
    const QStringList first = writePhotos(dir, 12, "first", {1200, 900});
    const QStringList second = writePhotos(dir, 3, "second");
    List l;
    l.list.chooseFiles = [&] { return first; };
    l.list.addFiles();
    ASSERT_TRUE(l.list.appendLoaderRunning());
    EXPECT_FALSE(l.list.deleteSelected()); // refused while items arrive
    l.list.chooseFiles = [&] { return second; };
    // A second Add File during a running append is queued behind it, not refused. The loads show
    // two "files" starts and a single "end" for both.
    l.list.addFiles();
    ASSERT_TRUE(l.idle());
    EXPECT_EQ(l.list.photoPaths, first + second); // all of them, each once, in order
    EXPECT_EQ(l.itemPaths(), first + second);
    EXPECT_EQ(l.loads, (QStringList{"files", "files", "end"}));
}

TEST(ThumbList, ADropDuringALoadIsRefused) {
    QTemporaryDir dir, other;
    // Thirty 1600-by-1200 photos keep the folder loader running when the drop arrives.
    writePhotos(dir, 30, "big", {1600, 1200});
    const QStringList dropped = writePhotos(other, 2);
    List l;
    l.list.showFolder(dir.path());
    ASSERT_TRUE(l.list.folderLoaderRunning());
    // The refused drop is reported once through inform, and none of its files join the library,
    // even after the load ends.
    l.list.dropFiles(dropped);
    EXPECT_EQ(l.messages,
              QStringList{"Photos are still being added. Drop these again once they are in the list."});
    ASSERT_TRUE(l.idle());
    EXPECT_EQ(l.list.count(), 30);
    for (const QString& p : dropped)
        EXPECT_FALSE(l.list.photoPaths.contains(p));
}

TEST(ThumbList, SwitchingFoldersMidLoadDropsEveryLateThumbnailOfTheFirst) {
    QTemporaryDir big, small;
    const QStringList many = writePhotos(big, 60, "big", {1600, 1200});
    const QStringList few = writePhotos(small, 4, "small");
    List l;
    l.list.showFolder(big.path());
    // Let a few of the first folder's thumbnails arrive, then choose the other folder.
    ASSERT_TRUE(waitUntil([&] { return l.list.count() >= 2; }));
    // At least two items of the first folder have arrived and its loader is still running when the
    // other folder is chosen.
    ASSERT_TRUE(l.list.folderLoaderRunning());
    l.list.showFolder(small.path());
    ASSERT_TRUE(l.idle());
    // Anything of the first run still queued would arrive now.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    // Only the second folder's items remain after the pumping, so no late result of the first run
    // was added.
    EXPECT_EQ(l.itemPaths(), few);
    EXPECT_EQ(l.list.photoPaths, few);
    // The first load is abandoned without an end, so a single "end" closes both starts.
    EXPECT_EQ(l.loads, (QStringList{"folder", "folder", "end"})); // no end of the first
}

TEST(ThumbList, ClearingMidLoadStopsIt) {
    QTemporaryDir big;
    writePhotos(big, 40, "big", {1600, 1200});
    List l;
    l.list.showFolder(big.path());
    ASSERT_TRUE(waitUntil([&] { return l.list.count() >= 1; }));
    // Clearing stops the load at once: loading() is false straight after, without waiting.
    l.list.clearAll();
    EXPECT_FALSE(l.list.loading());
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(l.list.count(), 0);
    EXPECT_TRUE(l.list.photoPaths.isEmpty());
}

TEST(ThumbList, ASecondListTakesTheThumbnailsFromTheSharedCache) {
    QTemporaryDir dir, cacheDir;
    writePhotos(dir, 6, "photo", {400, 300});
    const ThumbnailCache shared(cacheDir.filePath("thumbnails"));
    QList<QImage> firstImages;
    {
        // This first list is destroyed at the end of its block, so the second list can only get
        // thumbnails through the shared cache folder.
        List l;
        l.list.cache = shared;
        l.list.showFolder(dir.path());
        ASSERT_TRUE(l.idle());
        // All six photos were decoded the first time; decodedCount of 0 below means the second
        // list decoded none and took all six from the cache.
        EXPECT_EQ(l.list.decodedCount, 6);
        for (int i = 0; i < 6; ++i)
            firstImages.push_back(l.list.item(i)->icon().pixmap(95, 95).toImage());
    }
    List l;
    l.list.cache = shared;
    l.list.showFolder(dir.path());
    ASSERT_TRUE(l.idle());
    EXPECT_EQ(l.list.decodedCount, 0);
    for (int i = 0; i < 6; ++i)
        EXPECT_LT(meanDifference(l.list.item(i)->icon().pixmap(95, 95).toImage(), firstImages[i]), 3.0) << i;
}

TEST(ThumbList, SortsByNameDateTakenOrModified) {
    QTemporaryDir dir;
    const QStringList paths = writePhotos(dir, 3);
    // Modified: photo2 oldest, then photo0, then photo1.
    const QDateTime base = QDateTime::currentDateTime().addDays(-10);
    // Offsets in days from base: photo2 gets day 1 (oldest), photo0 day 2, photo1 day 5.
    const int days[3] = {2, 5, 1};
    for (int i = 0; i < 3; ++i) {
        QFile f(paths[i]);
        // The file is opened for writing before its modification time is set.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(base.addDays(days[i]), QFileDevice::FileModificationTime));
    }
    List l;
    l.list.showFolder(dir.path());
    ASSERT_TRUE(l.idle());
    EXPECT_EQ(l.list.photoPaths, paths);
    // Returns true and reorders photoPaths and the items together.
    ASSERT_TRUE(l.list.setOrder(PhotoOrder::Modified));
    const QStringList byDate{paths[2], paths[0], paths[1]};
    EXPECT_EQ(l.list.photoPaths, byDate);
    EXPECT_EQ(l.itemPaths(), byDate);
    // Without EXIF, the date taken falls back to the modification date.
    ASSERT_TRUE(l.list.setOrder(PhotoOrder::DateTaken));
    EXPECT_EQ(l.itemPaths(), byDate);
    // A folder shown next keeps the order chosen.
    l.list.showFolder(dir.path());
    ASSERT_TRUE(l.idle());
    // The folder shown again is sorted by the order already chosen, not by name.
    EXPECT_EQ(l.itemPaths(), byDate);
    ASSERT_TRUE(l.list.setOrder(PhotoOrder::Name));
    EXPECT_EQ(l.itemPaths(), paths);
}
