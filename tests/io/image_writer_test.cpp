// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/color_quantizer.h"
#include "io/image_io.h"
#include "io/image_writer.h"
#include "io/tiff_writer.h"
#include "session/collage_session.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSignalSpy>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Gives empty bytes when the file cannot be opened, so comparisons then fail rather than crash.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A 300 x 200 client on a 720 x 480 page gives a scale of 2.4. There are two cells, and only the
// left one gets a green photo.
void smallGrid(CollageSession& session, const QTemporaryDir& dir) {
    documentOf(session).clientWidth = 300;
    documentOf(session).clientHeight = 200;
    documentOf(session).pagePreset = 5; // 720 x 480
    documentOf(session).style = CollageStyle::Grid;
    documentOf(session).rows = 1;
    documentOf(session).cols = 2;
    // The layout runs before gridCells is indexed below.
    session.layoutGrid(LayoutMode::New);
    setCellPhoto(documentOf(session).gridCells[0], writeSolidPhoto(dir, "g.png", {100, 100}, Qt::green),
                 session.drawContext());
}

} // namespace

TEST(ImageWriter, FormatComesFromTheExtensionInAnyCase) {
    struct Case {
        const char* name;
        ImageFormat format;  // what imageFormatForPath answers
        const char* written; // what a reader finds in the file
    };
    // The extensions are mixed case so that matching is shown to ignore case.
    const Case cases[] = {
        {"a.jpg", ImageFormat::Jpeg, "jpeg"},  {"a.JPG", ImageFormat::Jpeg, "jpeg"},
        {"a.Jpeg", ImageFormat::Jpeg, "jpeg"}, {"a.PNG", ImageFormat::Png, "png"},
        {"a.bmp", ImageFormat::Bmp, "bmp"},    {"a.GIF", ImageFormat::Gif, "gif"},
        {"a.tif", ImageFormat::Tiff, "tiff"},  {"a.TIFF", ImageFormat::Tiff, "tiff"},
    };
    QTemporaryDir dir;
    CollageSession session;
    smallGrid(session, dir);
    for (const Case& c : cases) {
        EXPECT_EQ(imageFormatForPath(c.name), c.format) << c.name;
        const QString path = dir.filePath(c.name);
        const Result r = session.saveImage(path, c.format, true);
        ASSERT_TRUE(r.ok) << c.name << " " << qPrintable(r.message);
        QImageReader reader(path);
        // The reader judges the file by its bytes, not by its name, so the written format itself
        // is checked.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QByteArray(c.written)) << c.name;
        const QImage img = reader.read();
        ASSERT_EQ(img.size(), QSize(720, 480)) << c.name;
        // The grid cell where the arithmetic puts it: client (5..147, 5..195) on a 2.4x page.
        EXPECT_TRUE(near(img.pixel(int(76 * 2.4), int(100 * 2.4)), Qt::green, 16)) << c.name;
        EXPECT_TRUE(near(img.pixel(int(226 * 2.4), int(100 * 2.4)), Qt::white, 16)) << c.name;
    }
    // An unknown extension, no extension, and an extension on a directory part only all give no
    // format.
    EXPECT_FALSE(imageFormatForPath("a.webp"));
    EXPECT_FALSE(imageFormatForPath("noextension"));
    EXPECT_FALSE(imageFormatForPath("dir.png/file"));
    // PDF is known by name even though no path in the cases above maps to it.
    EXPECT_EQ(imageFormatNamed(u"PDF"), ImageFormat::Pdf);
    EXPECT_FALSE(imageFormatNamed(u"webp"));
}

TEST(ImageWriter, JpegIsWrittenAtFullQuality) {
    QTemporaryDir dir;
    const QImage img = detailedImage({300, 200});
    ASSERT_TRUE(writeImageFile(img, dir.filePath("q.jpg"), ImageFormat::Jpeg).ok);
    // A mean difference below 1.0 on a detailed image shows the JPEG was not written at a lowered
    // quality.
    EXPECT_LT(meanDifference(QImage(dir.filePath("q.jpg")), img), 1.0);
}

TEST(ImageWriter, GifKeepsTransparencyAndColours) {
    QTemporaryDir dir;
    QImage img(64, 32, QImage::Format_ARGB32_Premultiplied);
    // Everything outside the rectangle from 8 to 55 across and 8 to 23 down stays fully
    // transparent.
    img.fill(Qt::transparent);
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 56; ++x)
            img.setPixel(x, y, qRgb(x * 4, 255 - y * 4, 90));
    const QString path = dir.filePath("t.gif");
    ASSERT_TRUE(writeImageFile(img, path, ImageFormat::Gif).ok);
    const QImage back = QImage(path).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(back.size(), img.size());
    EXPECT_EQ(qAlpha(back.pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(back.pixel(30, 16)), 255);
    // At (30, 16) the colour is qRgb(120, 191, 90).
    EXPECT_TRUE(near(back.pixel(30, 16), QColor(qRgb(120, 255 - 64, 90)), 10));

    // A photo with far more than 256 colours stays close to its original.
    const QImage photo = detailedImage({200, 150});
    const IndexedImage q = quantizeImage(photo);
    EXPECT_LE(q.palette.size(), 256u);
    // An opaque photo needs no transparent palette entry, hence -1.
    EXPECT_EQ(q.transparentIndex, -1);
    ASSERT_TRUE(writeImageFile(photo, dir.filePath("p.gif"), ImageFormat::Gif).ok);
    EXPECT_LT(meanDifference(QImage(dir.filePath("p.gif")), photo), 6.0);
}

TEST(ImageWriter, FailuresAreReportedAndNeverHarmTheExistingFile) {
    QTemporaryDir dir;
    CollageSession session;
    smallGrid(session, dir);
    QSignalSpy saved(&session, &CollageSession::saveSucceeded);

    const QString existing = writeBytes(dir, "keep.png", "precious bytes");
    // An ordinary file, used below as if it were a directory.
    const QString blocker = writeBytes(dir, "file", "x");

    // No file can be created under a regular file, so the save must fail with a message.
    Result r = session.saveImage(blocker + "/inside.png", ImageFormat::Png, false);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.isEmpty());

    documentOf(session).pagePreset = 1;
    // A custom width of 31000 makes the save fail. The existing file must keep its bytes, and no
    // saveSucceeded may be emitted.
    documentOf(session).customWidth = 31000;
    r = session.saveImage(existing, ImageFormat::Png, false);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(readAll(existing), QByteArray("precious bytes"));
    EXPECT_EQ(saved.count(), 0);

    // A successful save replaces the file whole and says so.
    documentOf(session).customWidth = 400;
    documentOf(session).customHeight = 300;
    EXPECT_TRUE(session.saveImage(existing, ImageFormat::Png, false).ok);
    EXPECT_EQ(QImage(existing).size(), QSize(400, 300));
    EXPECT_EQ(saved.count(), 1);
    EXPECT_TRUE(readAll(existing).startsWith("\x89PNG"));
    // The JPEG bytes replace the PNG ones even though the name ends in .png.
    ASSERT_TRUE(session.saveImage(existing, ImageFormat::Jpeg, true).ok);
    EXPECT_TRUE(readAll(existing).startsWith("\xFF\xD8"));
    EXPECT_EQ(saved.count(), 1); // quiet
}

TEST(ImageWriter, AFullDiskIsNamedForEveryFormat) {
    QFile full(QStringLiteral("/dev/full"));
    // /dev/full accepts the open but fails every write with ENOSPC.
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) GTEST_SKIP() << "no /dev/full here";
    const QImage page = detailedImage({600, 400});
    for (const ImageFormat format :
         {ImageFormat::Png, ImageFormat::Tiff, ImageFormat::Jpeg, ImageFormat::Bmp, ImageFormat::Gif}) {
        QString error;
        const std::string name = imageFormatName(format).toStdString();
        EXPECT_FALSE(writeImage(page, full, format, &error)) << name;
        // Each format must pass on the system's own text for ENOSPC, not a message of its own.
        EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(ENOSPC))) << name;
    }
}

// An opaque page is written without an alpha channel in every format that can carry one, and
// TIFF is compressed; a transparent page keeps its alpha where the format has it.
TEST(ImageWriter, OpaquePagesAreWrittenAsRgbAndTiffIsCompressed) {
    struct Case {
        const char* name;
        bool transparent;
        bool alphaInFile;
    };
    const Case cases[] = {
        {"o.png", false, false}, {"o.tif", false, false}, {"o.bmp", false, false}, {"o.jpg", false, false},
        {"t.png", true, true},   {"t.tif", true, true},   {"t.jpg", true, false},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        // The opaque case is turned into RGB32, so only the transparent page carries an alpha
        // channel.
        QImage page = detailedImage({320, 240}).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (c.transparent)
            page.setPixel(0, 0, qRgba(0, 0, 0, 0));
        else
            page = page.convertToFormat(QImage::Format_RGB32);
        const QString path = dir.filePath(c.name);
        // Dereferencing is sound here because every case has a known extension.
        ASSERT_TRUE(writeImageFile(page, path, *imageFormatForPath(path)).ok) << c.name;
        const QImage back(path);
        ASSERT_EQ(back.size(), page.size()) << c.name;
        EXPECT_EQ(back.hasAlphaChannel(), c.alphaInFile) << c.name;
        // Names whose third character is 'j' are the .jpg cases, which get the lossy tolerance of
        // 1.0; the lossless formats must match within 0.01.
        EXPECT_LT(meanDifference(back.convertToFormat(QImage::Format_RGB32),
                                 page.convertToFormat(QImage::Format_RGB32).copy()),
                  c.name[2] == 'j' ? 1.0 : 0.01)
            << c.name;
    }
    // A flat page in TIFF takes a small part of its raw 3 bytes a pixel.
    QImage flat(800, 600, QImage::Format_RGB32);
    flat.fill(QColor(200, 120, 40));
    ASSERT_TRUE(writeImageFile(flat, dir.filePath("flat.tif"), ImageFormat::Tiff).ok);
    // 800 * 600 * 3 / 10 is 144000 bytes, a tenth of the raw size.
    EXPECT_LT(QFileInfo(dir.filePath("flat.tif")).size(), 800 * 600 * 3 / 10);
}

// A PNG deflated in parts on several cores reads back pixel for pixel, opaque or not, with odd
// sizes so that no part boundary falls on a round row.
TEST(ImageWriter, PngDeflatedInPartsReadsBackExactly) {
    QTemporaryDir dir;
    for (const bool transparent : {false, true}) {
        // 257 x 1031 are odd sizes. Marker pixels every 7 rows, at x = y * 13 mod 257, make any
        // misplaced part visible.
        QImage page = detailedImage({257, 1031}).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < page.height(); y += 7)
            page.setPixel((y * 13) % page.width(), y,
                          transparent ? qRgba(10, 200, 30, y % 256) : qRgb(y % 256, 0, 9));
        if (!transparent) page = page.convertToFormat(QImage::Format_RGB32);
        const QString path = dir.filePath(transparent ? "parts-a.png" : "parts.png");
        ASSERT_TRUE(writeImageFile(page, path, ImageFormat::Png).ok);
        const QImage back = QImage(path).convertToFormat(QImage::Format_ARGB32);
        // The comparison is exact, so a single wrong pixel at a part boundary fails.
        EXPECT_EQ(back, page.convertToFormat(QImage::Format_ARGB32)) << path.toStdString();
    }
}

namespace {

// A file system that fills up after `room` bytes.
class FillingDevice : public QIODevice {
public:
    // The device is opened on construction, so it can be written to at once.
    explicit FillingDevice(qint64 capacity)
        : room(capacity) {
        open(QIODevice::WriteOnly);
    }
    // Public, so that the test can read back what was written.
    QByteArray data;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // A write that would end past room fails whole, with nothing partly written. For example, with
    // room 5000, pos 4990 and length 20, the write fails. Otherwise data grows to cover pos() +
    // length and the bytes land at pos().
    qint64 writeData(const char* bytes, qint64 length) override {
        if (pos() + length > room) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        if (data.size() < pos() + length) data.resize(pos() + length);
        std::memcpy(data.data() + pos(), bytes, size_t(length));
        return length;
    }
    // Random access: a write at an earlier pos() overwrites data in place.
    bool isSequential() const override { return false; }
    qint64 size() const override { return data.size(); }

private:
    qint64 room;
};

} // namespace

// TIFF pages written in bands of any height (strips cut across the bands) read back exactly,
// RGB or RGBA; a write that fails part way is reported with the device's reason.
TEST(ImageWriter, TiffInBandsReadsBackExactlyAndFailuresAreNamed) {
    for (const bool transparent : {false, true}) {
        SCOPED_TRACE(transparent ? "RGBA" : "RGB");
        QImage page = detailedImage({333, 517}).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < page.height(); y += 5)
            page.setPixel((y * 7) % page.width(), y,
                          transparent ? qRgba(200, 10, 30, y % 256) : qRgb(0, y % 256, 9));
        if (!transparent) page = page.convertToFormat(QImage::Format_RGB32);
        // 1 << 30 bytes is more than any page here needs, so this device never fills.
        FillingDevice device(qint64(1) << 30);
        TiffWriter writer(device);
        ASSERT_TRUE(writer.start(page.width(), page.height(), transparent));
        // Band heights run 1, 4, 13, 40, 121, 164, 93 and onward by band * 3 % 200 + 1. The last
        // band is clipped to the rows that are left.
        for (int y = 0, band = 1; y < page.height(); y += band, band = band * 3 % 200 + 1)
            ASSERT_TRUE(writer.writeRows(page.copy(0, y, page.width(), std::min(band, page.height() - y))));
        ASSERT_TRUE(writer.finish()) << qPrintable(writer.errorString());
        QImage back;
        // device.data holds every byte the writer produced, at the offsets it wrote them.
        ASSERT_TRUE(back.loadFromData(device.data, "tiff"));
        EXPECT_EQ(back.hasAlphaChannel(), transparent);
        // Qt's TIFF reader hands alpha over premultiplied: compared there.
        EXPECT_EQ(back.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  page.convertToFormat(QImage::Format_ARGB32_Premultiplied));

        // With room 0 the first write fails, 5000 fails partway, and data.size() - 8 fails within
        // the last bytes of a complete file.
        for (const qint64 room : {qint64(0), qint64(5000), qint64(device.data.size() - 8)}) {
            FillingDevice full(room);
            QString error;
            EXPECT_FALSE(writeImage(page, full, ImageFormat::Tiff, &error)) << room;
            // The message is the device's errorString, passed through unchanged.
            EXPECT_EQ(error.toStdString(), "No space left on device") << room;
        }
    }
}
