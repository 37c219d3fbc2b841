// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "io/image_io.h"
#include "session/collage_session.h"
#include "session/history.h"
#include "session/photo_drag.h"
#include "session/photo_problem.h"
#include "support/photo_kinds_fixtures.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QDir>
#include <QSignalSpy>
#include <QUrl>

#include <sys/stat.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// LibraryOne and LibrarySeveral go through placeDroppedPhotos with a target cell; FileManager goes
// through dropForeignFiles, which takes no target.
enum class Source { LibraryOne, LibrarySeveral, FileManager };

// Any cell whose rotation differs from this after a drop had it reset; describe marks it with R.
constexpr double kOldRotation = 30;

// A canvas of six cells in `style`, every cell holding an old photo turned by 30 degrees
// except the cells listed as empty.
struct Page {
    QTemporaryDir dir;
    CollageSession session;
    QStringList old;
    // Grid uses 2 by 3 and the other styles are entered with 6; None is set directly, so
    // currentCells gives null and the constructor returns with no cells.
    explicit Page(CollageStyle style, const std::vector<int>& empty = {}) {
        session.create(800, 600);
        if (style == CollageStyle::Classic) session.enterClassic(6, 5);
        if (style == CollageStyle::Free) session.enterFree(6);
        if (style == CollageStyle::Grid) session.setGridSize(2, 3);
        if (style == CollageStyle::None) documentOf(session).style = CollageStyle::None;
        CellList* cells = documentOf(session).currentCells();
        if (!cells) return;
        for (size_t i = 0; i < cells->size(); ++i) {
            // A file is written for every cell, empty ones too, so old[i] stays aligned with cell
            // i for describe.
            old.push_back(writeSolidPhoto(dir, QStringLiteral("old%1.png").arg(i), {40, 30}, Qt::gray));
            Cell& c = (*cells)[i];
            // Cells listed in empty get an empty path instead of their old photo.
            setCellPhoto(
                c, std::find(empty.begin(), empty.end(), int(i)) == empty.end() ? old.back() : QString(),
                session.drawContext());
            // Set on empty cells too, so an R can only appear where the drop touched the cell.
            c.pictureRotation = kOldRotation;
        }
        // Setup is not a step: afterwards the stack holds only what the drop adds.
        session.history().clear();
    }
    const CellList& cells() const { return *documentOf(session).currentCells(); }
};

// What each cell holds after a drop: 'o' its old photo, 'e' nothing, a digit the dropped file
// of that index. Upper-case R after a cell: its picture rotation was reset.
QString describe(const Page& page, const QStringList& dropped) {
    QString out;
    for (size_t i = 0; i < page.cells().size(); ++i) {
        const Cell& c = page.cells()[i];
        if (c.path.isEmpty())
            out += 'e';
        else if (dropped.contains(c.path))
            out += QString::number(dropped.indexOf(c.path));
        else
            out += c.path == page.old[int(i)] ? QChar('o') : QChar('?');
        // R follows the cell's own letter, so "0R" is one cell: dropped file 0 with its rotation
        // reset.
        if (c.pictureRotation != kOldRotation) out += 'R';
    }
    return out;
}

struct DropCase {
    const char* name;
    CollageStyle style;
    Source source;
    std::vector<int> empty;
    int target;           // the cell under the drop point, -1 over the margin
    QStringList dropped;  // file names written to the folder ("*.txt" is text, others photos)
    const char* expected; // see describe; "" for a style without cells
    // Whether the drop should change the document and leave exactly one undo step.
    bool changes;
};

QString nameOf(const DropCase& c) {
    return QString::fromLatin1(c.name);
}

} // namespace

TEST(PhotoDrop, PlacesPhotosBySourceStyleAndEmptyCells) {
    const QStringList three{"a.png", "b.jpg", "c.png"};
    // One library photo replaces the target and resets its rotation except in free style; several
    // fill the empty cells in order, ignoring a filled target, and extras go nowhere; with no
    // empty cell only the first replaces the target; a target of -1 or 6 places nothing;
    // file-manager drops fill empty cells in order and skip text. So "o0o12e": empty cells 1, 3, 4
    // take the three files and cell 5 stays empty.
    const DropCase cases[] = {
        {"grid one on a filled cell",
         CollageStyle::Grid,
         Source::LibraryOne,
         {},
         4,
         {"a.png"},
         "oooo0Ro",
         true},
        {"grid one on a filled cell, others empty",
         CollageStyle::Grid,
         Source::LibraryOne,
         {0},
         3,
         {"a.png"},
         "eoo0Roo",
         true},
        {"grid one on an empty cell",
         CollageStyle::Grid,
         Source::LibraryOne,
         {0, 2},
         2,
         {"a.png"},
         "eo0Rooo",
         true},
        {"grid three on cell 1 with 0 and 2 empty",
         CollageStyle::Grid,
         Source::LibrarySeveral,
         {0, 2},
         1,
         three,
         "0o1ooo",
         true},
        {"grid three with no empty cell",
         CollageStyle::Grid,
         Source::LibrarySeveral,
         {},
         4,
         three,
         "oooo0Ro",
         true},
        {"grid three with more empty cells",
         CollageStyle::Grid,
         Source::LibrarySeveral,
         {1, 3, 4, 5},
         0,
         three,
         "o0o12e",
         true},
        {"grid three over the margin",
         CollageStyle::Grid,
         Source::LibrarySeveral,
         {0, 2},
         -1,
         three,
         "eoeooo",
         false},
        {"grid one over the margin",
         CollageStyle::Grid,
         Source::LibraryOne,
         {},
         -1,
         {"a.png"},
         "oooooo",
         false},
        {"grid one past the list", CollageStyle::Grid, Source::LibraryOne, {}, 6, {"a.png"}, "oooooo", false},
        {"grid shell three, none empty",
         CollageStyle::Grid,
         Source::FileManager,
         {},
         -1,
         three,
         "oooooo",
         false},
        {"grid shell one, cell 0 empty",
         CollageStyle::Grid,
         Source::FileManager,
         {0},
         -1,
         {"a.png"},
         "0ooooo",
         true},
        {"grid shell text and png",
         CollageStyle::Grid,
         Source::FileManager,
         {0, 1},
         -1,
         {"notes.txt", "a.png"},
         "1eoooo",
         true},
        {"grid shell text only",
         CollageStyle::Grid,
         Source::FileManager,
         {0, 1},
         -1,
         {"notes.txt"},
         "eeoooo",
         false},
        {"classic one", CollageStyle::Classic, Source::LibraryOne, {}, 2, {"a.png"}, "oo0Rooo", true},
        {"classic three with no empty cell",
         CollageStyle::Classic,
         Source::LibrarySeveral,
         {},
         5,
         three,
         "ooooo0R",
         true},
        {"classic three, cells 0 and 2 empty",
         CollageStyle::Classic,
         Source::LibrarySeveral,
         {0, 2},
         1,
         three,
         "0o1ooo",
         true},
        {"classic shell fills in order",
         CollageStyle::Classic,
         Source::FileManager,
         {3, 5},
         -1,
         three,
         "ooo0o1",
         true},
        {"free one keeps the rotation",
         CollageStyle::Free,
         Source::LibraryOne,
         {},
         2,
         {"a.png"},
         "oo0ooo",
         true},
        {"free three with no empty cell",
         CollageStyle::Free,
         Source::LibrarySeveral,
         {},
         3,
         three,
         "ooo0oo",
         true},
        {"free three, cells 0 and 2 empty",
         CollageStyle::Free,
         Source::LibrarySeveral,
         {0, 2},
         1,
         three,
         "0o1ooo",
         true},
        {"free shell three, none empty",
         CollageStyle::Free,
         Source::FileManager,
         {},
         -1,
         three,
         "oooooo",
         false},
        {"none library", CollageStyle::None, Source::LibraryOne, {}, 0, {"a.png"}, "", false},
        {"none library several", CollageStyle::None, Source::LibrarySeveral, {}, 0, three, "", false},
        {"none shell", CollageStyle::None, Source::FileManager, {}, -1, three, "", false},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(nameOf(c).toStdString());
        Page page(c.style, c.empty);
        QStringList dropped;
        for (const QString& name : c.dropped)
            dropped.push_back(name.endsWith(".txt") ? writeBytes(page.dir, name, "not a photo")
                                                    : writeSolidPhoto(page.dir, name, {50, 40}, Qt::red));
        const CollageDocument before = documentOf(page.session);
        // Counts the status messages emitted during the drop.
        QSignalSpy said(&page.session, &CollageSession::statusMessage);
        if (c.source == Source::FileManager) {
            const CollageSession::DropOutcome outcome = page.session.dropForeignFiles(dropped);
            // A placed photo and an empty reason both go with a change.
            EXPECT_EQ(outcome.placed > 0, c.changes);
            EXPECT_EQ(outcome.why.isEmpty(), c.changes);
            // A change is silent unless a file that is not a photo was among those given.
            const bool named = std::any_of(c.dropped.begin(), c.dropped.end(),
                                           [](const QString& n) { return n.endsWith(".txt"); });
            // A message comes when nothing changed, carrying the reason, or when a text file was
            // dropped; "grid shell text and png" changes and still says one thing.
            EXPECT_EQ(said.count(), c.changes && !named ? 0 : 1);
        } else {
            page.session.placeDroppedPhotos(dropped, c.target);
        }
        // Style None has no cell list, so only its unchanged document is checked.
        if (documentOf(page.session).currentCells()) {
            EXPECT_EQ(describe(page, dropped).toStdString(), std::string(c.expected));
        }
        QUndoStack& stack = page.session.history().stack();
        if (!c.changes) {
            // A drop that changes nothing leaves the document equal and records no step.
            EXPECT_TRUE(documentOf(page.session) == before);
            EXPECT_EQ(stack.count(), 0);
            continue;
        }
        for (const Cell& cell : page.cells())
            if (dropped.contains(cell.path)) {
                // Each dropped photo that landed in a cell was decoded.
                EXPECT_FALSE(cell.image.isNull()) << cell.path.toStdString();
            }
        // One drop, one step; undoing it gives back the collage as it was.
        ASSERT_EQ(stack.count(), 1);
        stack.undo();
        EXPECT_TRUE(documentOf(page.session) == before);
        stack.redo();
        // Redo puts the same files back into the same cells.
        EXPECT_EQ(describe(page, dropped).toStdString(), std::string(c.expected));
    }
}

TEST(PhotoDrop, AShellDropThatChangesNothingSaysWhy) {
    Page full(CollageStyle::Grid);
    QTemporaryDir dir;
    const QString photo = writeSolidPhoto(dir, "a.png", {20, 20}, Qt::red);
    const QString text = writeBytes(dir, "a.txt", "words");
    QSignalSpy said(&full.session, &CollageSession::statusMessage);
    // Every cell is filled, so a single file-manager drop has nowhere to go.
    EXPECT_EQ(full.session.dropForeignFiles({photo}).why,
              "No empty cell: drag a single photo onto a cell to replace it.");
    Page roomy(CollageStyle::Grid, {0, 1});
    // The text file is named in the reason; the folder beside it is not.
    EXPECT_EQ(roomy.session.dropForeignFiles({text, dir.path()}).why,
              "Could not use \u201Ca.txt\u201D: Tessaly cannot open this kind of file.");
    EXPECT_EQ(roomy.session.dropForeignFiles({dir.path()}).why,
              "None of the dropped files is a photo Tessaly can open.");
    // The spy watches only the full page, so the two drops on roomy add nothing here.
    ASSERT_EQ(said.count(), 1);
    EXPECT_EQ(said.at(0).at(0).toString(), "No empty cell: drag a single photo onto a cell to replace it.");
    EXPECT_GT(said.at(0).at(1).toInt(), 0);
}

TEST(PhotoDrop, AnUnreadablePhotoTakesNoCellAndIsNamed) {
    Page page(CollageStyle::Grid, {0, 1});
    // 64 'x' bytes under a .jpg name: a file that exists but does not decode.
    const QString broken = writeBytes(page.dir, "broken.jpg", QByteArray(64, 'x'));
    const QString good = writeSolidPhoto(page.dir, "good.png", {30, 30}, Qt::blue);
    const QString heic = writeBytes(page.dir, "kite.heic", "ftypheic");
    QSignalSpy said(&page.session, &CollageSession::statusMessage);
    QSignalSpy listed(&page.session, &CollageSession::photosUnreadable);
    // The readable photo takes the first empty cell; nothing is left as a silent blank.
    EXPECT_EQ(page.session.dropForeignFiles({heic, broken, good}).placed, 1);
    EXPECT_EQ(page.cells()[0].path, good);
    EXPECT_FALSE(page.cells()[0].image.isNull());
    EXPECT_TRUE(page.cells()[1].path.isEmpty());
    ASSERT_EQ(said.count(), 1);
    // Names appear in drop order and without their folders.
    EXPECT_EQ(said.at(0).at(0).toString(), "2 photos could not be used: kite.heic, broken.jpg.");
    ASSERT_EQ(listed.count(), 1);
    // The signal carries the full paths of the unreadable files in the same order.
    EXPECT_EQ(listed.at(0).at(0).toStringList(), (QStringList{heic, broken}));

    // Only unreadable ones: nothing changes, and the one photo is named with its reason.
    Page other(CollageStyle::Grid, {0});
    QSignalSpy otherSaid(&other.session, &CollageSession::statusMessage);
    const CollageSession::DropOutcome outcome = other.session.dropForeignFiles({broken});
    EXPECT_EQ(outcome.placed, 0);
    // With a single unreadable file the reason names it and gives its problem.
    EXPECT_EQ(outcome.why, "Could not use \u201Cbroken.jpg\u201D: the file is damaged or is not a photo.");
    EXPECT_EQ(other.session.history().stack().count(), 0);
    ASSERT_EQ(otherSaid.count(), 1);

    // A library drag of an unreadable photo onto a cell leaves the cell as it was.
    Page lib(CollageStyle::Grid);
    const CollageDocument before = documentOf(lib.session);
    // A library drop of an unreadable photo onto a filled cell leaves the document unchanged.
    lib.session.placeDroppedPhotos({broken}, 0);
    EXPECT_TRUE(documentOf(lib.session) == before);
}

TEST(PhotoDrop, AFileManagersDropKeepsTheFilesItCannotOpenToNameThem) {
    QTemporaryDir dir;
    QDir d(dir.path());
    const QString plain = writeSolidPhoto(dir, "plain.png", {30, 20}, Qt::blue);
    const QString xcf = writeBytes(dir, "kite.xcf", "gimp xcf v011");
    // A folder with a photo's extension, and the FIFO below, check that a name alone does not
    // admit an entry.
    ASSERT_TRUE(d.mkdir("folder.png"));
    const QString fifo = d.filePath("pipe.webp");
    // mkfifo returns 0 on success.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray list;
    for (const QString& p : {plain, xcf, d.filePath("folder.png"), fifo, dir.filePath("gone.webp")})
        list += QUrl::fromLocalFile(p).toEncoded() + "\r\n";
    QMimeData data;
    data.setData("text/uri-list", list);
    // Only the regular photo is accepted; the folder, the FIFO and the missing file are left out.
    EXPECT_EQ(foreignDropFiles(data), QStringList{plain});
    // Of the rejects only the xcf file is listed as refused, so the folder, FIFO and missing file
    // go unnamed.
    EXPECT_EQ(foreignDropRefused(data), QStringList{xcf});
    QMimeData text;
    text.setText(xcf);
    // Plain text naming the same file gives no refused entry.
    EXPECT_TRUE(foreignDropRefused(text).isEmpty());
}

TEST(PhotoProblem, SaysWhyAPhotoCannotBeUsed) {
    QTemporaryDir dir;
    const struct {
        QString path;
        const char* why;
    } cases[] = {
        {dir.filePath("missing.jpg"), "the file was not found"},
        {dir.path(), "it is not a regular file"},
        {"/dev/zero", "it is not a regular file"},
        {writeBytes(dir, "kite.xcf", "gimp xcf v011"), "Tessaly cannot open this kind of file"},
        {writeBytes(dir, "empty.jpg", QByteArray()), "the file is empty"},
        {writeBytes(dir, "broken.jpg", QByteArray(64, 'x')), "the file is damaged or is not a photo"},
        {writeBytes(dir, "text.png", "just some words"), "the file is damaged or is not a photo"},
    };
    // Each path pairs with the reason photoProblem gives; /dev/zero is a device, not a regular
    // file, and text under a .png name counts as damaged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(photoProblem(c.path), c.why);
    }
    // Only a path that does not exist counts as missing; broken.jpg exists.
    EXPECT_TRUE(photoIsMissing(dir.filePath("missing.jpg")));
    EXPECT_FALSE(photoIsMissing(dir.filePath("broken.jpg")));
    const QStringList four{dir.filePath("a.jpg"), dir.filePath("b.jpg"), dir.filePath("c.jpg"),
                           dir.filePath("d.jpg")};
    // With four paths the summary gives the count, then three names and an ellipsis.
    EXPECT_EQ(unreadablePhotosSummary(four), "4 photos could not be used: a.jpg, b.jpg, c.jpg, \u2026.");
    // Details give each full path, a dash, then its reason.
    EXPECT_EQ(unreadablePhotosDetails({dir.filePath("kite.xcf")}),
              QStringList{dir.filePath("kite.xcf") + " \u2014 Tessaly cannot open this kind of file"});
}

namespace {

// Builds a plain-text drop payload.
std::unique_ptr<QMimeData> textData(const QString& text) {
    auto d = std::make_unique<QMimeData>();
    d->setText(text);
    return d;
}

// Builds a uri-list payload from raw bytes.
std::unique_ptr<QMimeData> uriData(const QByteArray& list) {
    auto d = std::make_unique<QMimeData>();
    d->setData("text/uri-list", list);
    return d;
}

// Sets the program's private drag format and also urls pointing at another file, so a test can
// show the private format's presence keeps those urls from being used.
std::unique_ptr<QMimeData> privateData(const QByteArray& bytes) {
    auto d = std::make_unique<QMimeData>();
    d->setData(kPhotoDragMime, bytes);
    d->setUrls({QUrl::fromLocalFile("/tmp/elsewhere.png")});
    return d;
}

// Copies the string's UTF-16 code units as raw bytes, two per unit in the machine's byte order, to
// forge private payloads.
QByteArray utf16(const QString& s) {
    return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

} // namespace

TEST(PhotoDrop, HostileDropDataLandsOnlyAcceptedFiles) {
    QTemporaryDir dir;
    QDir d(dir.path());
    // Real files whose names hold * and |, to check such characters are not taken as separators.
    const QString odd = writeSolidPhoto(dir, "a*b|c.png", {30, 20}, Qt::red);
    const QString starry = writeSolidPhoto(dir, "99*x.png", {30, 20}, Qt::green);
    const QString plain = writeSolidPhoto(dir, "plain.png", {30, 20}, Qt::blue);
    const QString text = writeBytes(dir, "notes.txt", "notes");
    ASSERT_TRUE(d.mkdir("folder.png"));
    const QString folder = d.filePath("folder.png");
    const QString fifo = d.filePath("pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QByteArray url = QUrl::fromLocalFile(plain).toEncoded();
    // Passed through fromRawData with its length less the terminating nul, so every byte reaches
    // the parser, including any nul a C-string constructor would stop at.
    static const char kGarbage[] = "\x00\xff%%%\r\nfile:\r\nfile:///\r\nfile://\r\n";

    struct Case {
        const char* name;
        std::unique_ptr<QMimeData> data;
        QStringList expected;
    };
    // By these expectations text is accepted only as one absolute path to an existing regular
    // photo, a trailing line break allowed, while uri lists keep local file URLs to such files and
    // skip remote hosts, comment lines and other entries.
    Case cases[] = {
        {"swap-like text 99*x", textData("99*x"), {}},
        {"swap-like text -1*x", textData("-1*x"), {}},
        {"swap-like text abc*x", textData("abc*x"), {}},
        {"text *x", textData("*x"), {}},
        {"bars |a|", textData("|a|"), {}},
        {"two paths joined by a bar", textData(plain + "|" + plain + "|"), {}},
        {"a real name with * and |", textData(odd), {odd}},
        {"a real name like a swap", textData(starry), {starry}},
        {"a path then a line break", textData(plain + "\n"), {plain}},
        {"two lines of text are one path", textData(plain + "\n" + plain), {}},
        {"a relative path", textData("plain.png"), {}},
        {"text naming a text file", textData(text), {}},
        {"text naming a folder", textData(folder), {}},
        {"text naming a FIFO", textData(fifo), {}},
        {"uri list: remote, local, other host",
         uriData("http://example.com/a.png\r\n" + url + "\r\nfile://otherhost" +
                 QUrl::fromLocalFile(plain).path(QUrl::FullyEncoded).toUtf8() + "\r\n"),
         {plain}},
        {"uri list with odd names",
         uriData(QUrl::fromLocalFile(odd).toEncoded() + "\r\n# comment\r\n" +
                 QUrl::fromLocalFile(starry).toEncoded() + "\r\n"),
         {odd, starry}},
        {"uri list: folder, FIFO, text, photo",
         uriData(QUrl::fromLocalFile(folder).toEncoded() + "\r\n" + QUrl::fromLocalFile(fifo).toEncoded() +
                 "\r\n" + QUrl::fromLocalFile(text).toEncoded() + "\r\n" + url + "\r\n"),
         {plain}},
        {"uri list of garbage", uriData(QByteArray::fromRawData(kGarbage, sizeof(kGarbage) - 1)), {}},
        {"the program's own drag is not foreign", makePhotoDragData({std::nullopt, {plain}}), {}},
        {"damaged private bytes", privateData(QByteArray("\x01\x02\x03", 3)), {}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList files = foreignDropFiles(*c.data);
        EXPECT_EQ(files.join("\n").toStdString(), c.expected.join("\n").toStdString());
        // Whatever came, the drop lands only those files, each whole.
        Page page(CollageStyle::Grid, {0, 1, 2, 3, 4, 5});
        page.session.dropForeignFiles(files);
        // Cell i must hold expected[i] and the rest stay empty, so nothing but the accepted files
        // lands, in order.
        for (size_t i = 0; i < page.cells().size(); ++i)
            EXPECT_EQ(page.cells()[i].path.toStdString(),
                      (i < size_t(c.expected.size()) ? c.expected[int(i)] : QString()).toStdString());
    }
}

TEST(PhotoDrop, DamagedPrivateDragDataIsRefusedOrKeptInBounds) {
    // Payload layout: this header, then nul-separated source cell and paths, all in UTF-16; "wrong
    // header" differs only in its last digit.
    const QString header = QStringLiteral("tessaly-photo-drag-1");
    const QChar nul(0);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool readable;
        int sourceCell;
    };
    // An odd byte count cannot be UTF-16; a cell below -1 or not a number is refused, while 99 is
    // read as it is.
    const Case cases[] = {
        {"empty", {}, false, 0},
        {"odd length", QByteArray("\x41\x00\x42", 3), false, 0},
        {"wrong header", utf16("tessaly-photo-drag-9" + QString(nul) + "-1"), false, 0},
        {"header alone", utf16(header), false, 0},
        {"cell not a number", utf16(header + nul + "abc" + nul + "/a.png"), false, 0},
        {"cell below -1", utf16(header + nul + "-5" + nul + "/a.png"), false, 0},
        {"cell far past any list", utf16(header + nul + "99" + nul + "/a.png"), true, 99},
        {"library", utf16(header + nul + "-1" + nul + "/a*b|c.png" + nul + nul), true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = privateData(c.bytes);
        const std::optional<PhotoDrag> drag = readPhotoDrag(*data);
        ASSERT_EQ(drag.has_value(), c.readable);
        if (drag) {
            // value_or folds a missing source cell into -1, the library case.
            EXPECT_EQ(drag->sourceCell.value_or(-1), c.sourceCell);
        }
        // Private data, readable or not, never counts as a foreign drop here.
        EXPECT_TRUE(foreignDropFiles(*data).isEmpty());
    }
    // Paths round-trip whole, whatever they hold.
    const PhotoDrag sent{std::nullopt, {"/p/a*b|c.png", "/p/|a|.jpg", "/p/99*x.png"}};
    const std::optional<PhotoDrag> back = readPhotoDrag(*makePhotoDragData(sent));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->paths, sent.paths);
}

TEST(PhotoDrop, ForgedLibraryPathsReachNoCell) {
    QTemporaryDir dir;
    const QString text = writeBytes(dir, "notes.txt", "notes");
    Page page(CollageStyle::Grid, {0, 1});
    const CollageDocument before = documentOf(page.session);
    page.session.placeDroppedPhotos({"", "|a|", "99*x", text, dir.path()}, 3);
    EXPECT_TRUE(documentOf(page.session) == before);
    EXPECT_EQ(page.session.history().stack().count(), 0);
}

TEST(PhotoDragPixmap, FitsTheFirstPhotoIntoFiftyPixelsAtOneAlpha) {
    QTemporaryDir dir;
    struct Case {
        QSize photo;
        int count;
        QSize expected;
    };
    // The longer side is scaled to 50 and the other rounded down: 400 by 300 gives 50 by 37 from
    // 37.5, 10 by 7 gives 50 by 35, and 2000 by 10 gives 50 by 0.25, kept at 1.
    const Case cases[] = {
        {{400, 300}, 1, {50, 37}}, {{300, 400}, 1, {37, 50}}, {{400, 300}, 3, {50, 37}},
        {{64, 64}, 12, {50, 50}},  {{10, 7}, 1, {50, 35}},    {{2000, 10}, 2, {50, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.photo.width() << "x" << c.photo.height() << " count " << c.count);
        const QString path = writeSolidPhoto(
            dir, QStringLiteral("p%1x%2.png").arg(c.photo.width()).arg(c.photo.height()), c.photo, Qt::green);
        const DragPixmap drag = photoDragPixmap(path, c.count);
        const QImage img = drag.pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(img.size(), c.expected);
        // The hot spot sits two pixels beyond the picture's bottom-right corner.
        EXPECT_EQ(drag.hotSpot, QPoint(c.expected.width() + 2, c.expected.height() + 2));
        int blue = 0, red = 0, green = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                // Every pixel carries the same alpha, within 1.
                ASSERT_NEAR(qAlpha(p), 183, 1);
                if (near(p, QColor(0, 0, 255), 40)) ++blue;
                if (near(p, QColor(255, 0, 0), 60)) ++red;
                if (near(p, QColor(0, 255, 0), 40)) ++green;
            }
        EXPECT_GT(green, 0);
        // A count of 2 or more draws a blue box with red digits when the picture is at least 20
        // high; the 2000 by 10 case, only 1 high, is not checked for it.
        if (c.count >= 2 && c.expected.height() >= 20) {
            EXPECT_GT(blue, 20); // the count's box
            EXPECT_GT(red, 3);   // and its digits
        } else if (c.count < 2) {
            // A single photo gets no count box, so no pixel is near blue or red.
            EXPECT_EQ(blue + red, 0);
        }
    }
}

TEST(PhotoDragPixmap, AnUnreadablePhotoGivesAWhiteSquare) {
    QTemporaryDir dir;
    for (const QString& path :
         {writeBytes(dir, "broken.png", "no picture"), QString("/no/such/file.png"), QString()}) {
        // A bad file, a missing file and an empty path all fall back to a 50 by 50 white square.
        const DragPixmap drag = photoDragPixmap(path, 1);
        const QImage img = drag.pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(img.size(), QSize(50, 50));
        EXPECT_EQ(qAlpha(img.pixel(25, 25)), 183);
        EXPECT_TRUE(near(img.pixel(25, 25), Qt::white, 2));
    }
}

// Photos of every kind dropped from a file manager fill the cells, a phone's HEIC named without
// an extension among them; a text file without a photo's name is left out.
TEST(PhotoDrop, EveryPhotoKindFromAFileManagerFillsACell) {
    QTemporaryDir dir;
    QImage blue(40, 30, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QStringList files;
    for (const char* name : {"a.heic", "b.avif", "c.webp", "d.jxl", "e.dng"})
        files.push_back(encodePhoto(dir, QString::fromLatin1(name), blue));
    ASSERT_FALSE(files.contains(QString()));
    // The HEIC file loses its extension, so it must be recognised by its content.
    ASSERT_TRUE(QFile::rename(files[0], dir.filePath("IMG_0001")));
    files[0] = dir.filePath("IMG_0001");
    QByteArray list;
    // A text file named without an extension is added last.
    for (const QString& f : files + QStringList{writeBytes(dir, "notes", "words")})
        list += QUrl::fromLocalFile(f).toEncoded() + "\r\n";
    // Only the five photos come back, in drop order.
    EXPECT_EQ(foreignDropFiles(*uriData(list)), files);
    Page page(CollageStyle::Grid, {0, 1, 2, 3, 4, 5});
    page.session.dropForeignFiles(files);
    // Cells 0 to 4 take the files in drop order, each decoded.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(page.cells()[i].path, files[i]);
        EXPECT_FALSE(page.cells()[i].image.isNull()) << qPrintable(files[i]);
    }
}
