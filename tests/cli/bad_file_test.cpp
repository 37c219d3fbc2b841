// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_run.h"
#include "io/native_path.h"
#include "support/hostile_files.h"
#include "support/test_photos.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Peak resident memory allowed for the whole table, test process included (it measures
// about 25 MB).
constexpr int kPeakBudgetMb = 200;

// What using the file may give: never read, read, or either (a cut-off photo may still
// show its first part); whichever it is, a blank comes with a warning and a photo without.
enum class Outcome { Blank, Photo, Either };

// One hostile input: the label for traces, the path handed to the command, and which result it may
// give.
struct BadFile {
    std::string label;
    QString path;
    Outcome outcome;
};

// Encodes the image into memory in the given format, so the bytes can then be cut at chosen
// lengths.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    QImageWriter(&b, format).write(image);
    return bytes;
}

// The target is stored as given, so a relative one such as nowhere.jpg resolves in the link's own
// folder. A failed link aborts the whole test binary.
QString makeLink(const QTemporaryDir& dir, const QString& name, const QByteArray& target) {
    const QString path = dir.filePath(name);
    if (::symlink(target.constData(), QFile::encodeName(path).constData()) != 0) qFatal("cannot link");
    return path;
}

std::vector<BadFile> makeBadFiles(const QTemporaryDir& dir) {
    // Both encodings come from the same 300 x 200 picture. The cuts below keep the first 2 bytes,
    // the first 150 bytes or the first half.
    const QByteArray jpeg = encoded(detailedImage({300, 200}), "jpeg");
    const QByteArray png = encoded(detailedImage({300, 200}), "png");
    std::vector<BadFile> files = {
        {"empty", writeBytes(dir, "empty.jpg", {}), Outcome::Blank},
        {"text named .jpg", writeBytes(dir, "text.jpg", "not a picture at all\n"), Outcome::Blank},
        {"jpeg cut after its start", writeBytes(dir, "cut2.jpg", jpeg.left(2)), Outcome::Blank},
        {"jpeg cut in its tables", writeBytes(dir, "cut150.jpg", jpeg.left(150)), Outcome::Blank},
        {"jpeg cut in half", writeBytes(dir, "half.jpg", jpeg.left(jpeg.size() / 2)), Outcome::Either},
        {"png cut in its header", writeBytes(dir, "cut20.png", png.left(20)), Outcome::Blank},
        {"png cut in half", writeBytes(dir, "half.png", png.left(png.size() / 2)), Outcome::Either},
        {"progressive jpeg of 65000 x 65000",
         writeBytes(dir, "progressive.jpg", jpegDeclaring({65000, 65000}, true)), Outcome::Blank},
        {"png of 65000 x 65000", writeBytes(dir, "huge.png", pngDeclaring({65000, 65000})), Outcome::Blank},
        {"png of 30000 x 30000", writeBytes(dir, "large.png", pngDeclaring({30000, 30000})), Outcome::Blank},
        {"dangling link", makeLink(dir, "dangling.jpg", "nowhere.jpg"), Outcome::Blank},
        {"link to a device", makeLink(dir, "zero.jpg", "/dev/zero"), Outcome::Blank},
    };
    // Nothing ever writes to this FIFO, and opening a FIFO for reading blocks until a writer
    // appears. The command must still return and give a blank cell.
    const QString fifo = dir.filePath("fifo.jpg");
    if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0) qFatal("cannot make a FIFO");
    files.push_back({"FIFO", fifo, Outcome::Blank});
    // A directory given a picture's name must be refused like an unreadable file.
    const QString folder = dir.filePath("folder.jpg");
    QDir().mkdir(folder);
    files.push_back({"folder", folder, Outcome::Blank});
    // A photo whose name is Latin-1, not UTF-8.
    const QString blue = writeSolidPhoto(dir, "blue.png", {60, 60}, Qt::blue);
    // A lone 0xE9 byte is not valid UTF-8, so the name is built from raw bytes and given to the
    // file by renaming it. The photo must still be read, hence Outcome::Photo.
    const QByteArray latin1 = QFile::encodeName(dir.path()) + "/caf\xe9.png";
    if (::rename(QFile::encodeName(blue).constData(), latin1.constData()) != 0) qFatal("cannot rename");
    // This entry must stay last, because the test's final line removes files.back() by its native
    // bytes.
    files.push_back({"name not UTF-8", pathFromNative(latin1), Outcome::Photo});
    return files;
}

struct CliRun {
    int code;
    QString err;
    QImage page;
};

// Standard output is captured and dropped. The error stream is flushed because QTextStream
// buffers. The page is read back from out, which gives a null image if no file was written.
CliRun runCli(const QStringList& args, const QString& out) {
    QString o, e;
    QTextStream os(&o), es(&e);
    const int code = runCliArguments(args, os, es);
    es.flush();
    return {code, e, QImage(out)};
}

// Both the generic warning phrase and this file's displayed path are required, so a warning about
// another file does not count.
bool warnsAbout(const QString& err, const QString& path) {
    return err.contains(QStringLiteral("warning: cannot read")) && err.contains(displayPath(path));
}

} // namespace

// Each hostile file as a photo, a background and a pattern: the command returns, the cell
// or page is blank with a warning (or shows the photo without one), and memory stays low.
TEST(BadFiles, EveryRoleReturnsBlankOrThePhotoWithinMemory) {
    QTemporaryDir dir;
    const std::vector<BadFile> files = makeBadFiles(dir);
    const QString red = writeSolidPhoto(dir, "red.jpg", {60, 60}, Qt::red);
    const QString out = dir.filePath("out.png");
    const QColor green(0, 255, 0);

    // The peak is reset here, so the measurement covers the table's runs and the process itself.
    resetPeakResident();
    Watchdog watchdog(std::chrono::seconds(300));
    for (const BadFile& f : files) {
        SCOPED_TRACE(f.label);
        watchdog.at(f.label + " as a photo");
        // A 200 x 100 page with one row, two columns and no spacing or margins makes two 100 x 100
        // cells. The hostile file goes in the left cell, centred at (50, 50), and the red photo in
        // the right cell, centred at (150, 50). The green background shows wherever a cell stays
        // empty.
        CliRun r = runCli({"-o", out, "--page", "200x100", "--rows", "1", "--cols", "2", "--spacing", "0",
                           "--margins", "0,0,0,0", "--background", "#00ff00", f.path, red},
                          out);
        ASSERT_EQ(r.code, kExitOk) << qPrintable(r.err);
        ASSERT_EQ(r.page.size(), QSize(200, 100));
        const bool blank = near(r.page.pixel(50, 50), green, 2);
        // A warning must come exactly when the cell is blank, for every outcome including Either.
        EXPECT_EQ(warnsAbout(r.err, f.path), blank) << qPrintable(r.err);
        if (f.outcome != Outcome::Either) {
            EXPECT_EQ(blank, f.outcome == Outcome::Blank);
        }
        if (f.outcome == Outcome::Photo) {
            EXPECT_TRUE(near(r.page.pixel(50, 50), Qt::blue));
        }
        // The good photo must be placed whatever happened to its neighbour.
        EXPECT_TRUE(near(r.page.pixel(150, 50), Qt::red));

        for (const char* role : {"--background-image", "--pattern"}) {
            watchdog.at(f.label + " as " + role);
            // --allow-empty lets a page with no photos render. (5, 5) lies in the 20-pixel margin,
            // where only the background picture can show. White there is taken to mean nothing was
            // drawn, and that must match the error message.
            r = runCli({"-o", out, "--allow-empty", "--page", "200x100", "--rows", "1", "--cols", "1",
                        "--margins", "20,20,20,20", role, f.path},
                       out);
            ASSERT_EQ(r.code, kExitOk) << role << qPrintable(r.err);
            ASSERT_EQ(r.page.size(), QSize(200, 100));
            const bool unread = r.err.contains(QStringLiteral("cannot read the background picture"));
            EXPECT_EQ(unread, near(r.page.pixel(5, 5), Qt::white, 2)) << role << qPrintable(r.err);
            if (f.outcome != Outcome::Either) {
                EXPECT_EQ(unread, f.outcome == Outcome::Blank) << role;
            }
            if (f.outcome == Outcome::Photo) {
                EXPECT_TRUE(near(r.page.pixel(5, 5), Qt::blue)) << role;
            }
            if (unread) {
                EXPECT_TRUE(r.err.contains(displayPath(f.path))) << role << qPrintable(r.err);
            }
        }
    }
    // Nothing here needs more than a few megabytes of pixels; the 65000 x 65000 progressive
    // JPEG alone took 12 GB when its decode was not costed beforehand.
    const qint64 peak = peakResidentBytes();
    // peak >> 20 turns bytes into megabytes, and the budget is shifted the same way: 200 << 20 is
    // 209,715,200 bytes.
    std::fprintf(stderr, "peak resident memory over the table: %lld MB\n", peak >> 20);
    EXPECT_LT(peak, qint64(kPeakBudgetMb) << 20);
    ::unlink(nativePath(files.back().path).constData()); // QTemporaryDir cannot name it
}
