// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "library/library_test_support.h"
#include "library/thumbnail_list.h"
#include "session/photo_drag.h"
#include "support/test_photos.h"

#include <QDropEvent>
#include <QUrl>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Fixture: cacheDir is declared before list, so it exists when the cache is pointed into it and is
// removed only after the list is destroyed; notices go into messages.
struct Library {
    QTemporaryDir cacheDir;
    ThumbnailList list;
    QStringList messages;
    Library() {
        list.cache = ThumbnailCache(cacheDir.filePath("thumbnails"));
        list.inform = [this](const QString& m) { messages.push_back(m); };
    }
    bool idle() {
        // True once the list has stopped loading, false if that takes longer than waitUntil's
        // one-minute limit.
        return waitUntil([this] { return !list.loading(); });
    }
    // A drop as the window system delivers it, onto the list's viewport: the drag enters (the
    // list becomes the drop's target only if it accepts), then it is dropped.
    bool drop(const QMimeData& data) {
        const QPoint at(20, 20);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &enter);
        // A refused enter sends no drop at all and counts as a refused drop.
        if (!enter.isAccepted()) return false;
        QDropEvent event(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &event);
        return event.isAccepted();
    }
};

// Writes n solid red photos named photo0.png, photo1.png and so on, returning their paths in that
// order.
QStringList writePhotos(const QTemporaryDir& dir, int n, QSize size = {60, 40}) {
    QStringList paths;
    for (int i = 0; i < n; ++i)
        paths.push_back(writeSolidPhoto(dir, QStringLiteral("photo%1.png").arg(i), size, Qt::red));
    return paths;
}

} // namespace

TEST(LibraryDrag, CarriesTheSelectedPhotosInListOrder) {
    QTemporaryDir dir;
    const QStringList paths = writePhotos(dir, 4);
    Library l;
    l.list.showFolder(dir.path());
    ASSERT_TRUE(l.idle());
    ASSERT_EQ(l.list.count(), 4);
    EXPECT_EQ(l.list.selectionDragData(), nullptr); // nothing selected: no drag

    struct Case {
        std::vector<int> selected; // in the order the user picked them
        QStringList expected;
    };
    // Selecting rows 3 then 1 still yields paths[1] before paths[3]: the drag follows list order,
    // not the order of picking.
    const Case cases[] = {{{2}, {paths[2]}}, {{3, 1}, {paths[1], paths[3]}}, {{0, 3, 2, 1}, paths}};
    for (const Case& c : cases) {
        // The previous case's selection is cleared so each case's rows are the only ones selected.
        l.list.clearSelection();
        for (int r : c.selected)
            l.list.item(r)->setSelected(true);
        const std::unique_ptr<QMimeData> data = l.list.selectionDragData();
        ASSERT_TRUE(data);
        const std::optional<PhotoDrag> drag = readPhotoDrag(*data);
        ASSERT_TRUE(drag);
        // A drag out of the library carries no source cell.
        EXPECT_EQ(drag->sourceCell, std::nullopt);
        EXPECT_EQ(drag->paths, c.expected);
        // Other programs get the same files as a URI list; the canvas does not read them as foreign.
        ASSERT_EQ(data->urls().size(), c.expected.size());
        EXPECT_EQ(data->urls().front().toLocalFile(), c.expected.front());
        EXPECT_TRUE(foreignDropFiles(*data).isEmpty());
    }
}

TEST(LibraryDrag, FilesFromAFileManagerAreAppendedAndOwnDragsAreNot) {
    QTemporaryDir dir, shown, other;
    writePhotos(shown, 2);
    const QString photo = writeSolidPhoto(dir, "new.png", {30, 30}, Qt::blue);
    // A name with * and | checks that such characters survive the trip through an encoded URL.
    const QString odd = writeSolidPhoto(dir, "a*b|c.jpg", {30, 30}, Qt::green);
    const QString text = writeBytes(dir, "notes.txt", "words");
    Library l;
    l.list.showFolder(shown.path());
    ASSERT_TRUE(l.idle());

    QMimeData files;
    // Four entries separated by CRLF, as a uri-list uses: the web address and the text file are
    // skipped, leaving the two photos, appended in drop order after the two already shown.
    files.setData("text/uri-list", "http://example.com/x.png\r\n" + QUrl::fromLocalFile(text).toEncoded() +
                                       "\r\n" + QUrl::fromLocalFile(photo).toEncoded() + "\r\n" +
                                       QUrl::fromLocalFile(odd).toEncoded() + "\r\n");
    EXPECT_TRUE(l.drop(files));
    ASSERT_TRUE(l.idle());
    ASSERT_EQ(l.list.photoPaths.size(), 4);
    EXPECT_EQ(l.list.photoPaths.mid(2), (QStringList{photo, odd}));

    // A photo dragged out of the collage (or the library itself) is not a file to add.
    const auto own = makePhotoDragData({3, {photo}});
    // A drag the program made itself, here one naming cell 3 as its source, is refused.
    EXPECT_FALSE(l.drop(*own));
    QMimeData nothing;
    // Plain text carrying no files is refused as well.
    nothing.setText("|a|");
    EXPECT_FALSE(l.drop(nothing));
    ASSERT_TRUE(l.idle());
    EXPECT_EQ(l.list.photoPaths.size(), 4);
    // Refusals like these post no notice.
    EXPECT_TRUE(l.messages.isEmpty());
}

TEST(LibraryDrag, AFileManagerDropDuringALoadIsRefusedWithAWord) {
    QTemporaryDir dir, big;
    const QString photo = writeSolidPhoto(dir, "new.png", {30, 30}, Qt::blue);
    // Thirty large photos keep the folder load running when the drop arrives.
    writePhotos(big, 30, {1600, 1200});
    Library l;
    l.list.showFolder(big.path());
    ASSERT_TRUE(l.list.loading());
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(photo)});
    // The drop's return value is not checked; only the notice matters here.
    l.drop(files);
    EXPECT_EQ(l.messages,
              QStringList{"Photos are still being added. Drop these again once they are in the list."});
    ASSERT_TRUE(l.idle());
    // The refused file is not queued: it is still missing once the load ends.
    EXPECT_FALSE(l.list.photoPaths.contains(photo));
}
