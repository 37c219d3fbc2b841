// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_photos.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace tessaly::test {

namespace {

// `QImageWriter` picks the format from the path's extension. A failed write aborts the whole test
// binary through `qFatal` instead of returning.
QString save(const QTemporaryDir& dir, const QString& name, const QImage& image) {
    const QString path = dir.filePath(name);
    QImageWriter writer(path);
    writer.setQuality(95);
    if (!writer.write(image)) qFatal("cannot write test photo %s", qPrintable(path));
    return path;
}

} // namespace

QString writeSolidPhoto(const QTemporaryDir& dir, const QString& name, QSize size, QColor color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return save(dir, name, image);
}

QImage quadrantImage(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    // Integer halves give the right and bottom quadrants any odd pixel: a 5 by 3 image has red 2
    // by 1, green 3 by 1, blue 2 by 2 and yellow 3 by 2.
    const int hw = size.width() / 2, hh = size.height() / 2;
    QPainter p(&image);
    p.fillRect(0, 0, hw, hh, Qt::red);
    p.fillRect(hw, 0, size.width() - hw, hh, Qt::green);
    p.fillRect(0, hh, hw, size.height() - hh, Qt::blue);
    p.fillRect(hw, hh, size.width() - hw, size.height() - hh, Qt::yellow);
    return image;
}

QString writeQuadrantPhoto(const QTemporaryDir& dir, const QString& name, QSize size) {
    return save(dir, name, quadrantImage(size));
}

QImage detailedImage(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    const double cx = size.width() / 2.0, cy = size.height() / 2.0;
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double d = std::hypot(x - cx, y - cy);
            // Red rises with x and green with y, from 0 to just under 255, since x and y never
            // reach the width or height.
            const int r = int(255.0 * x / size.width());
            const int g = int(255.0 * y / size.height());
            // Blue follows the sine of the distance from the centre, so rings repeat about every
            // 251 pixels (2π times 40) and blue spans 0 to 255.
            const int b = int(127.5 + 127.5 * std::sin(d / 40.0));
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

QString writeBytes(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    // A short write also counts as failure and aborts the binary.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray jpegWithOrientation(const QImage& image, int orientation) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpeg").write(image);
    // APP1 "Exif" segment: big-endian TIFF header and one IFD entry, tag 0x0112 (SHORT).
    const unsigned char app1[] = {
        0xFF, 0xE1, 0x00, 0x22, 'E',  'x',  'i',  'f',  0x00, 0x00,
        'M',  'M',  0x00, 0x2A, 0x00, 0x00, 0x00, 0x08, 0x00, 0x01,
        0x01, 0x12, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, static_cast<unsigned char>(orientation),
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    // Offset 2 is just past the two-byte start-of-image marker, so this EXIF segment is the first
    // one a reader meets. Only the orientation's low byte is stored.
    jpeg.insert(2, reinterpret_cast<const char*>(app1), sizeof(app1));
    return jpeg;
}

QByteArray jpegWithExifPreview(const QImage& image, int orientation, const QImage& preview) {
    QByteArray jpeg, small;
    QBuffer buffer(&jpeg), smallBuffer(&small);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpeg").write(image);
    smallBuffer.open(QIODevice::WriteOnly);
    QImageWriter(&smallBuffer, "jpeg").write(preview);
    // Big-endian TIFF: IFD0 at 8 with the orientation, IFD1 at 26 pointing at the preview (56).
    QByteArray tiff("MM\x00\x2A\x00\x00\x00\x08", 8);
    // `put16` and `put32` write big-endian, as the "MM" header declares.
    auto put16 = [&](int v) { tiff.append(char(v >> 8)).append(char(v & 0xFF)); };
    auto put32 = [&](quint32 v) {
        put16(int(v >> 16));
        put16(int(v & 0xFFFF));
    };
    // Each IFD entry is 12 bytes: tag, type, a count of 1 and a 4-byte value field. A SHORT (type
    // 3) fills the field's first two bytes and is padded with zero.
    auto entry = [&](int tag, int type, quint32 value) {
        put16(tag);
        put16(type);
        put32(1);
        if (type == 3) {
            put16(int(value));
            put16(0);
        } else {
            put32(value);
        }
    };
    put16(1);
    entry(0x0112, 3, quint32(orientation));
    // IFD0 is 2 bytes of count, one 12-byte entry and a 4-byte next offset: 18 bytes from 8, so
    // IFD1 starts at 26. IFD1 adds 2 plus 24 plus 4 bytes, so the preview's bytes start at 56.
    put32(26);
    put16(2);
    entry(0x0201, 4, 56);
    entry(0x0202, 4, quint32(small.size()));
    // A zero next offset ends the directory chain after IFD1.
    put32(0);
    tiff += small;
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xFF\xE1", 2);
    // The segment length counts its own two bytes but not the marker. It is 16 bits, so payload
    // plus 2 must fit in 65535.
    app1.append(char((payload.size() + 2) >> 8)).append(char((payload.size() + 2) & 0xFF));
    jpeg.insert(2, app1 + payload);
    return jpeg;
}

double meanDifference(const QImage& a, const QImage& b) {
    // Mismatched sizes or a null image give 1e9, far above any real mean, so threshold comparisons
    // fail.
    if (a.size() != b.size() || a.isNull()) return 1e9;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int j = 0; j < x.height(); ++j) {
        const auto* lx = reinterpret_cast<const QRgb*>(x.constScanLine(j));
        const auto* ly = reinterpret_cast<const QRgb*>(y.constScanLine(j));
        for (int i = 0; i < x.width(); ++i)
            sum += std::abs(qRed(lx[i]) - qRed(ly[i])) + std::abs(qGreen(lx[i]) - qGreen(ly[i])) +
                   std::abs(qBlue(lx[i]) - qBlue(ly[i]));
    }
    // Alpha is ignored. For example, two 1 by 1 images that differ by 30 on red alone give 30 / 3
    // = 10.
    return sum / (3.0 * x.width() * x.height());
}

// A channel's gap may equal the tolerance and still pass; alpha is not compared.
bool near(QRgb a, QColor b, int tolerance) {
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

Cell gridCell(float x, float y, float w, float h) {
    // Only the crop flag and geometry are set; every other field keeps Cell's defaults.
    Cell c;
    c.cropToCell = true;
    c.x = x;
    c.y = y;
    c.width = w;
    c.height = h;
    return c;
}

} // namespace tessaly::test
