// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/exif_preview.h"

#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tessaly {

namespace {

// Previews are a few kilobytes; anything far larger is not one.
constexpr quint32 kMaxPreviewBytes = 512 * 1024;
// Shapes closer than this (relative) are the same photo; rounding to whole pixels of a
// 160-pixel preview stays well inside it.
constexpr double kShapeTolerance = 0.02;
// Letterbox bars are flat black or grey, give or take the preview's JPEG noise: the mean
// distance of their pixels from their mean colour stays under this.
constexpr double kBarStray = 16;

quint16 read16(const uchar* p, bool le) {
    return le ? quint16(p[0] | p[1] << 8) : quint16(p[0] << 8 | p[1]);
}

quint32 read32(const uchar* p, bool le) {
    return le ? quint32(p[0] | p[1] << 8 | p[2] << 16 | quint32(p[3]) << 24)
              : quint32(quint32(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
}

// The value of a LONG or SHORT entry with count 1, or nothing.
std::optional<quint32> entryValue(const uchar* e, bool le) {
    const int type = read16(e + 2, le);
    if (read32(e + 4, le) != 1) return std::nullopt;
    if (type == 4) return read32(e + 8, le);
    if (type == 3) return read16(e + 8, le);
    return std::nullopt;
}

// True when `area` is one flat colour but for the preview's JPEG noise: its pixels stray from
// their mean by little on average (ringing near the photo's edge stays well within it).
bool flat(const QImage& image, const QRect& area) {
    if (area.isEmpty()) return true;
    double sum[3] = {0, 0, 0};
    const double n = double(area.width()) * area.height();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            sum[0] += qRed(line[x]);
            sum[1] += qGreen(line[x]);
            sum[2] += qBlue(line[x]);
        }
    }
    double stray = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            stray += std::max({std::abs(qRed(line[x]) - sum[0] / n), std::abs(qGreen(line[x]) - sum[1] / n),
                               std::abs(qBlue(line[x]) - sum[2] / n)});
    }
    return stray / n <= kBarStray;
}

} // namespace

QByteArray exifPreviewBytes(const QByteArray& app1) {
    if (app1.size() < 14 || !app1.startsWith(QByteArrayLiteral("Exif\0\0"))) return {};
    const auto* tiff = reinterpret_cast<const uchar*>(app1.constData()) + 6;
    const quint64 size = quint64(app1.size() - 6);
    const bool le = tiff[0] == 'I' && tiff[1] == 'I';
    if (!le && !(tiff[0] == 'M' && tiff[1] == 'M')) return {};
    const quint64 ifd0 = read32(tiff + 4, le);
    if (ifd0 + 2 > size) return {};
    const quint64 next = ifd0 + 2 + quint64(read16(tiff + ifd0, le)) * 12;
    if (next + 4 > size) return {};
    const quint64 ifd1 = read32(tiff + next, le);
    if (ifd1 == 0 || ifd1 + 2 > size) return {};
    std::optional<quint32> offset, length;
    const int entries = read16(tiff + ifd1, le);
    for (int i = 0; i < entries; ++i) {
        const quint64 at = ifd1 + 2 + quint64(i) * 12;
        if (at + 12 > size) return {};
        const int tag = read16(tiff + at, le);
        if (tag == 0x0201) offset = entryValue(tiff + at, le);
        if (tag == 0x0202) length = entryValue(tiff + at, le);
    }
    if (!offset || !length || *length < 4 || *length > kMaxPreviewBytes) return {};
    if (quint64(*offset) + *length > size) return {};
    const auto* start = tiff + *offset;
    if (start[0] != 0xFF || start[1] != 0xD8) return {};
    return QByteArray(reinterpret_cast<const char*>(start), qsizetype(*length));
}

QImage usableExifPreview(const QByteArray& app1, QSize stored, QSize need) {
    if (stored.isEmpty() || need.isEmpty()) return {};
    const QByteArray bytes = exifPreviewBytes(app1);
    if (bytes.isEmpty()) return {};
    return usablePreview(QImage::fromData(bytes, "JPEG"), stored, need);
}

bool sameShape(QSize a, QSize b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    const double shapeA = double(a.width()) / a.height();
    return std::abs(double(b.width()) / b.height() - shapeA) <= kShapeTolerance * shapeA;
}

QImage usablePreview(const QImage& picture, QSize stored, QSize need) {
    if (stored.isEmpty() || need.isEmpty() || picture.isNull()) return {};
    if (picture.width() < need.width() || picture.height() < need.height()) return {};
    const QImage preview =
        picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
            ? picture
            : picture.convertToFormat(QImage::Format_RGB32);
    if (sameShape(stored, preview.size())) return preview;
    const double photoShape = double(stored.width()) / stored.height();
    const double previewShape = double(preview.width()) / preview.height();
    // Letterboxed: the photo fitted into the preview, the rest bars that must be flat.
    // The row or column where photo and bar meet is blurred by the JPEG and left to neither.
    QRect content;
    if (photoShape > previewShape) {
        const int h = int(std::lround(preview.width() / photoShape));
        const int top = (preview.height() - h) / 2;
        content = QRect(0, top, preview.width(), h);
        if (!flat(preview, QRect(0, 0, preview.width(), top - 1)) ||
            !flat(preview, QRect(0, top + h + 1, preview.width(), preview.height() - top - h - 1)))
            return {};
    } else {
        const int w = int(std::lround(preview.height() * photoShape));
        const int left = (preview.width() - w) / 2;
        content = QRect(left, 0, w, preview.height());
        if (!flat(preview, QRect(0, 0, left - 1, preview.height())) ||
            !flat(preview, QRect(left + w + 1, 0, preview.width() - left - w - 1, preview.height())))
            return {};
    }
    // A preview with no bars at all but of another shape is some other picture.
    if (content == preview.rect()) return {};
    // Shave the blurred edge row or column off the photo's side too.
    content = photoShape > previewShape ? content.adjusted(0, 1, 0, -1) : content.adjusted(1, 0, -1, 0);
    if (content.width() < need.width() || content.height() < need.height()) return {};
    return preview.copy(content);
}

} // namespace tessaly
