// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_book.h"
#include "cli/cli_in_process.h"
#include "cli/cli_run.h"
#include "cli/photo_date.h"
#include "support/pdf_tools.h"
#include "support/test_photos.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// A JPEG of one colour whose EXIF says it was taken at `when` ("YYYY:MM:DD HH:MM:SS").
QString writeDatedJpeg(const QTemporaryDir& dir, const QString& name, QColor color, const QByteArray& when) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(color);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // The JPEG goes to memory first, so the EXIF segment can be spliced in before the file is
    // written.
    image.save(&buffer, "JPEG");
    // Little-endian TIFF: IFD0 points at the EXIF IFD, which holds DateTimeOriginal.
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    // u16 appends the low byte first, matching the little-endian order the header declares. u32
    // writes its low half first for the same reason.
    auto u16 = [&](int v) { tiff.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto u32 = [&](int v) { u16(v & 0xFFFF), u16(v >> 16); };
    // Each IFD here holds a 2-byte entry count, one 12-byte entry (tag, type, count, value) and a
    // 4-byte next-IFD offset of 0, which is 18 bytes, so 8 + 18 = 26. Tag 0x8769 with type 4
    // (LONG) points to the EXIF IFD at offset 26. Offsets count from the start of the TIFF header,
    // as TIFF requires.
    u16(1), u16(0x8769), u16(4), u32(1), u32(26), u32(0);  // IFD0 at 8, ends at 26
    // Tag 0x9003 has type 2 (ASCII) and count 20, for 19 characters plus the terminating zero. The
    // text cannot fit in the 4-byte value field, so the value holds its offset, 26 + 18 = 44.
    u16(1), u16(0x9003), u16(2), u32(20), u32(44), u32(0); // EXIF IFD at 26, ends at 44
    // The text lands exactly at offset 44, and `when` must be 19 characters long for the count of
    // 20 to hold.
    tiff.append(when).append('\0');
    // APP1 carries the six-byte Exif identifier before the TIFF data.
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xFF\xE1", 2);
    // The segment length is big-endian and counts its own two bytes but not the marker, hence body
    // size + 2.
    app1.append(char((body.size() + 2) >> 8)).append(char((body.size() + 2) & 0xFF)).append(body);
    // Offset 2 is just after the start-of-image marker, which makes this the first segment.
    jpeg.insert(2, app1);
    return writeBytes(dir, name, jpeg);
}

// Renders one page with pdftoppm as a PNG; -singlefile drops the page-number suffix, so the file
// is p.png. The image is loaded before the temporary folder is removed on return. It comes back
// null if the tool is missing, fails or does not finish within 60 seconds.
QImage pdfPage(const QString& pdf, int page, int dpi) {
    QTemporaryDir dir;
    QProcess p;
    p.start("pdftoppm", {"-f", QString::number(page), "-l", QString::number(page), "-r", QString::number(dpi),
                         "-png", "-singlefile", pdf, dir.filePath("p")});
    p.waitForFinished(60000);
    return QImage(dir.filePath("p.png"));
}

} // namespace

TEST(CliBook, PhotosBecomeAMultiPagePdfWithCaptionsAsText) {
    QTemporaryDir dir;
    const QColor colors[] = {Qt::red, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
    QStringList photos;
    for (int i = 0; i < 5; ++i)
        photos.push_back(writeSolidPhoto(dir, QString("p%1.png").arg(i), {80, 60}, colors[i]));
    const QString pdf = dir.filePath("book.pdf");
    // Five photos at two per page give three pages (2, 2, 1). {page} and {pages} are filled in for
    // each page.
    const CliRun r = run(QStringList{"-o", pdf, "--per-page", "2", "--page", "400x200", "--dpi", "100",
                                     "--spacing", "0", "--background", "#00ff00", "--text",
                                     "Page {page} of {pages}", "--text-at", "150,10"} +
                         photos);
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    EXPECT_EQ(pdfPageCount(pdf), 3);
    // 400 x 200 pixels at 100 dpi.
    EXPECT_NEAR(pdfPageSize(pdf).width(), 288, 1);
    EXPECT_NEAR(pdfPageSize(pdf).height(), 144, 1);
    const QString text = pdfText(pdf);
    // The captions are searched in the extracted text, so they must be real PDF text and not
    // pixels.
    EXPECT_TRUE(text.contains("Page 1 of 3") && text.contains("Page 3 of 3")) << text.toStdString();
    // Two photos a page side by side, in order; the last page has one photo and an empty cell.
    const QImage first = pdfPage(pdf, 1, 100), last = pdfPage(pdf, 3, 100);
    ASSERT_EQ(first.size(), QSize(400, 200));
    // Rendered at the same 100 dpi, each page is 400 x 200 with two cells 200 wide. x 100 falls in
    // the left cell and x 300 in the right one. The tolerance of 24 allows for rendering and
    // compression.
    EXPECT_TRUE(near(first.pixel(100, 150), Qt::red, 24));
    EXPECT_TRUE(near(first.pixel(300, 150), Qt::blue, 24));
    EXPECT_TRUE(near(last.pixel(100, 150), Qt::magenta, 24));
    // The last page's second cell has no photo, so the green background shows there.
    EXPECT_TRUE(near(last.pixel(300, 150), QColor(0, 255, 0), 24));
    // --pages spreads the photos: 5 over 2 pages is 3 and 2.
    ASSERT_EQ(run(QStringList{"-o", pdf, "--pages", "2", "--style", "classic", "--seed", "4"} + photos).code,
              kExitOk);
    EXPECT_EQ(pdfPageCount(pdf), 2);
}

TEST(CliBook, OtherFormatsBecomeNumberedFilesWithPageSeeds) {
    QTemporaryDir dir;
    QStringList photos;
    for (int i = 0; i < 7; ++i)
        photos.push_back(
            writeSolidPhoto(dir, QString("p%1.png").arg(i), {80, 60}, QColor::fromHsv(i * 50, 255, 255)));
    const QString out = dir.filePath("book.jpg");
    // Seven photos at three per page give three files (3, 3, 1). Each is named from book.jpg with
    // its page number before the extension.
    const CliRun r = run(QStringList{"-o", out, "--per-page", "3", "--style", "free", "--seed", "9", "--page",
                                     "300x200", "--json"} +
                         photos);
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    const QStringList files = QDir(dir.path()).entryList({"book*"});
    EXPECT_EQ(files, QStringList({"book-001.jpg", "book-002.jpg", "book-003.jpg"}));
    EXPECT_EQ(QImage(dir.filePath("book-001.jpg")).size(), QSize(300, 200));
    // --json writes a summary to standard output that counts every photo placed across all pages.
    EXPECT_TRUE(r.out.contains("\"photos_placed\":7")) << r.out.toStdString();
    // The same seed makes the same book again.
    auto bytes = [&](const char* name) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    // A rerun with the same seed, this time without --json, must reproduce the third page byte for
    // byte.
    const QByteArray third = bytes("book-003.jpg");
    ASSERT_EQ(
        run(QStringList{"-o", out, "--per-page", "3", "--style", "free", "--seed", "9", "--page", "300x200"} +
            photos)
            .code,
        kExitOk);
    EXPECT_EQ(bytes("book-003.jpg"), third);
    // The number's width follows the page count, with three digits at least: 1500 pages need four
    // digits, and 20 pages still get three. A dot in a folder name is not an extension, so there
    // the number goes at the end. An extension keeps its case.
    EXPECT_EQ(numberedPageFile("a/b.c/book", 2, 1500), "a/b.c/book-0002");
    EXPECT_EQ(numberedPageFile("out.PNG", 12, 20), "out-012.PNG");
}

TEST(CliBook, ProjectsServeAsTemplates) {
    QTemporaryDir dir;
    const QString red = writeSolidPhoto(dir, "r.png", {60, 60}, Qt::red);
    const QString blue = writeSolidPhoto(dir, "b.png", {60, 60}, Qt::blue);
    const QString yellow = writeSolidPhoto(dir, "y.png", {60, 60}, Qt::yellow);
    const QString cyan = writeSolidPhoto(dir, "c.png", {60, 60}, Qt::cyan);
    const QString project = dir.filePath("t.tsp");
    // The template has two side-by-side cells holding red and blue on a green background.
    // --save-project saves it without rendering a page.
    ASSERT_EQ(run({"--save-project", project, "--page", "200x100", "--rows", "1", "--cols", "2", "--spacing",
                   "0", "--background", "#00ff00", red, blue})
                  .code,
              kExitOk);
    const QString out = dir.filePath("out.png");
    struct Case {
        QStringList args;
        QColor left, right;
        const char* says;
    };
    // One new photo replaces the template's first photo and leaves the second cell empty, unless
    // --keep-template-photos keeps the blue. Three photos for two cells place two and report the
    // rest. With no photos, the template renders as saved.
    const Case cases[] = {
        {{yellow}, Qt::yellow, QColor(0, 255, 0), ""},
        {{yellow, "--keep-template-photos"}, Qt::yellow, Qt::blue, ""},
        {{yellow, cyan, red}, Qt::yellow, Qt::cyan, "1 photo did not fit (2 cells)"},
        {{}, Qt::red, Qt::blue, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.args.join(' ').toStdString());
        // The project comes as a plain argument before the photos, and each case overwrites out.
        const CliRun r = run(QStringList{"-o", out, project} + k.args);
        ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(k.says)) << r.err.toStdString();
        const QImage img(out);
        EXPECT_TRUE(near(img.pixel(50, 50), k.left));
        EXPECT_TRUE(near(img.pixel(150, 50), k.right));
    }
    // A template makes a book: each page is the project with the next photos.
    const QString pdf = dir.filePath("t.pdf");
    // Three photos at two per page give two pages, each built from the template.
    ASSERT_EQ(run({"-o", pdf, "--per-page", "2", project, yellow, cyan, red}).code, kExitOk);
    EXPECT_EQ(pdfPageCount(pdf), 2);
}

TEST(CliBook, DatesComeFromExifThenTheFile) {
    QTemporaryDir dir;
    const QString late = writeDatedJpeg(dir, "a.jpg", Qt::red, "2024:06:01 10:00:00");
    const QString early = writeDatedJpeg(dir, "b.jpg", Qt::blue, "2019:01:02 03:04:05");
    const QString plain = writeSolidPhoto(dir, "c.png", {40, 40}, Qt::yellow);
    // exifDate reads the segment built by writeDatedJpeg. A PNG without EXIF has no such date, yet
    // photoDate still gives a valid date taken from the file.
    EXPECT_EQ(exifDate(early), QDateTime(QDate(2019, 1, 2), QTime(3, 4, 5)));
    EXPECT_FALSE(exifDate(plain).has_value());
    EXPECT_TRUE(photoDate(plain).isValid());
    // --sort date puts the earlier photo first; the file dated today comes last.
    const QString out = dir.filePath("d.png");
    // Sorting by date puts blue, with the earlier EXIF date, first and red second. The PNG falls
    // back to its file time, which comes after both. The cells are 100 wide, so x 50, 150 and 250
    // are their centres.
    const CliRun r = run({"-o", out, "--page", "300x100", "--rows", "1", "--cols", "3", "--spacing", "0",
                          "--sort", "date", "--text", "{date} {name}", plain, late, early});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    const QImage img(out);
    EXPECT_TRUE(near(img.pixel(50, 60), Qt::blue, 30));
    EXPECT_TRUE(near(img.pixel(150, 60), Qt::red, 30));
    EXPECT_TRUE(near(img.pixel(250, 60), Qt::yellow, 30));
    const QString pdf = dir.filePath("d.pdf");
    // In the PDF, the {date} placeholder prints the EXIF date with dashes, followed by the file
    // name.
    ASSERT_EQ(run({"-o", pdf, "--sort", "date", "--text", "{date} {name}", late, early}).code, kExitOk);
    EXPECT_TRUE(pdfText(pdf).contains("2019-01-02 b.jpg")) << pdfText(pdf).toStdString();
}
