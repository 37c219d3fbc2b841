// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "library/photo_info.h"
#include "support/test_photos.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

using namespace tessaly;
using namespace tessaly::test;

namespace {

void put16(QByteArray& b, bool little, quint16 v) {
    // Appends v as two bytes, low byte first when little is true: 0x1234 becomes 34 12, otherwise
    // 12 34.
    b.append(little ? char(v & 0xFF) : char(v >> 8));
    b.append(little ? char(v >> 8) : char(v & 0xFF));
}

void put32(QByteArray& b, bool little, quint32 v) {
    // Appends v as two 16-bit halves, low half first when little, so all four bytes come out in
    // the chosen order.
    put16(b, little, quint16(little ? v & 0xFFFF : v >> 16));
    put16(b, little, quint16(little ? v >> 16 : v & 0xFFFF));
}

// A small JPEG whose EXIF names `date` under `tag` (0x9003 in the EXIF folder, 0x0132 in the
// first), in either byte order.
QByteArray jpegWithDate(const QByteArray& date, quint16 tag, bool little) {
    // A TIFF header, followed by the offset 8 of the first directory, which starts right after it.
    QByteArray tiff = little ? QByteArray("II*\0", 4) : QByteArray("MM\0*", 4);
    put32(tiff, little, 8);
    const bool inSub = tag == 0x9003;
    // One entry: the date itself, or a pointer to the EXIF folder.
    put16(tiff, little, 1);
    put16(tiff, little, inSub ? 0x8769 : tag);
    put16(tiff, little, inSub ? 4 : 2);
    put32(tiff, little, inSub ? 1 : 20);
    // The directory spans 2 + 12 + 4 bytes from offset 8, so whatever follows it starts at 26.
    put32(tiff, little, 26);
    put32(tiff, little, 0);
    if (inSub) {
        put16(tiff, little, 1);
        put16(tiff, little, tag);
        put16(tiff, little, 2);
        // The count 20 fits a 19-character date and its terminator.
        put32(tiff, little, 20);
        // The EXIF folder sits at 26 and is also 18 bytes long, so its string starts at 44.
        put32(tiff, little, 44);
        put32(tiff, little, 0);
    }
    tiff.append(date);
    tiff.append('\0');
    QByteArray app1("\xFF\xE1", 2);
    // The APP1 length is big-endian and counts its own two bytes, the six-byte Exif header and the
    // TIFF data.
    put16(app1, false, quint16(2 + 6 + tiff.size()));
    app1.append("Exif\0\0", 6);
    app1.append(tiff);
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPEG");
    QByteArray jpeg = buffer.data();
    // The segment goes right after the two-byte start-of-image marker.
    jpeg.insert(2, app1);
    return jpeg;
}

} // namespace

TEST(PhotoInfo, DateTakenComesFromTheExifOfAJpeg) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
        QDateTime expected;
    } cases[] = {
        {"original-le.jpg", jpegWithDate("2021:07:14 09:30:05", 0x9003, true),
         QDateTime(QDate(2021, 7, 14), QTime(9, 30, 5))},
        {"original-be.jpg", jpegWithDate("2019:01:02 23:59:59", 0x9003, false),
         QDateTime(QDate(2019, 1, 2), QTime(23, 59, 59))},
        {"datetime.jpg", jpegWithDate("2020:02:29 12:00:00", 0x0132, true),
         QDateTime(QDate(2020, 2, 29), QTime(12, 0, 0))},
        {"nonsense-date.jpg", jpegWithDate("yesterday at noon!!", 0x9003, true), QDateTime()},
        {"truncated.jpg", jpegWithDate("2021:07:14 09:30:05", 0x9003, true).left(40), QDateTime()},
        {"not-a-jpeg.png", QByteArray("\x89PNG\r\n\x1a\n", 8), QDateTime()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeBytes(dir, c.name, c.bytes);
        // The copy cut to 40 bytes ends 28 bytes into the TIFF data, before the date at 44, so
        // like the nonsense and PNG cases it gives no date.
        EXPECT_EQ(photoDateTaken(path), c.expected);
    }
    // A missing file gives an invalid date too.
    EXPECT_FALSE(photoDateTaken(dir.filePath("missing.jpg")).isValid());
    // The tooltip says when it was taken.
    const QString tip = photoToolTip(dir.filePath("original-le.jpg"), false);
    EXPECT_TRUE(tip.startsWith("original-le.jpg\n16 \u00D7 16 pixels\nTaken ")) << tip.toStdString();
    // Either form of the year is accepted.
    EXPECT_TRUE(tip.contains("2021") || tip.contains("21")) << tip.toStdString();
}
