// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/image_sniff.h"

#include <QByteArray>

namespace tessaly {

namespace {

// Enough for an ftyp box's brands and for the XML prologue and comments before an <svg.
constexpr qint64 kSniffBytes = 4096;
// Entries of a TIFF's first directory searched for the DNG version tag.
constexpr int kMaxTiffEntries = 512;

quint32 read32(const uchar* p, bool little) {
    return little ? quint32(p[3]) << 24 | quint32(p[2]) << 16 | quint32(p[1]) << 8 | p[0]
                  : quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}
quint32 read16(const uchar* p, bool little) {
    return little ? quint32(p[1]) << 8 | p[0] : quint32(p[0]) << 8 | p[1];
}

// ISO base media files name their kind in the brands of the leading ftyp box.
ImageKind isoKind(const QByteArray& head) {
    if (head.size() < 16 || head.mid(4, 4) != "ftyp") return ImageKind::Unknown;
    const qint64 boxSize = read32(reinterpret_cast<const uchar*>(head.constData()), false);
    const int end = int(std::min<qint64>(std::max<qint64>(boxSize, 16), head.size()));
    QList<QByteArray> brands{head.mid(8, 4)};
    for (int at = 16; at + 4 <= end; at += 4)
        brands.push_back(head.mid(at, 4));
    if (brands.front() == "crx ") return ImageKind::Raw;
    if (brands.front() == "avif" || brands.front() == "avis") return ImageKind::Avif;
    static const QList<QByteArray> heif{"heic", "heix", "heim", "heis", "hevc", "hevx", "hevm", "hevs"};
    for (const QByteArray& b : brands)
        if (heif.contains(b)) return ImageKind::Heif;
    for (const QByteArray& b : brands)
        if (b == "avif" || b == "avis") return ImageKind::Avif;
    if (brands.contains("mif1") || brands.contains("msf1")) return ImageKind::Heif;
    return ImageKind::Unknown;
}

// An XML or bare SVG document: optional byte-order mark, prologue and comments, then <svg.
bool looksLikeSvg(const QByteArray& head) {
    QByteArray text = head;
    if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
    text = text.trimmed();
    if (!text.startsWith('<')) return false;
    const int svg = text.indexOf("<svg");
    if (svg < 0) return false;
    // Only markup may come before it: a text file that quotes "<svg" later is not a picture.
    return text.startsWith("<?xml") || text.startsWith("<!") || text.startsWith("<svg");
}

// A TIFF whose first directory holds the DNG version tag, or a Canon CR2.
bool tiffIsRaw(QIODevice& device, const QByteArray& head) {
    if (head.size() < 10) return false;
    const auto* p = reinterpret_cast<const uchar*>(head.constData());
    if (head.mid(8, 2) == "CR") return true;
    const bool little = p[0] == 'I';
    const quint32 ifd = read32(p + 4, little);
    if (ifd < 8 || !device.seek(ifd)) return false;
    uchar countBytes[2];
    if (device.read(reinterpret_cast<char*>(countBytes), 2) != 2) return false;
    const int count = std::min(int(read16(countBytes, little)), kMaxTiffEntries);
    const QByteArray entries = device.read(qint64(count) * 12);
    for (int i = 0; i + 12 <= entries.size(); i += 12)
        if (read16(reinterpret_cast<const uchar*>(entries.constData()) + i, little) == 50706) return true;
    return false;
}

} // namespace

ImageKind sniffImageKind(QIODevice& device) {
    if (!device.isOpen() || device.isSequential() || !device.seek(0)) return ImageKind::Unknown;
    const QByteArray head = device.peek(kSniffBytes);
    const auto starts = [&](const char* magic, int n, int at = 0) {
        return head.mid(at, n) == QByteArray(magic, n);
    };
    ImageKind kind = ImageKind::Unknown;
    if (starts("\xFF\xD8\xFF", 3))
        kind = ImageKind::Jpeg;
    else if (starts("\x89PNG\r\n\x1a\n", 8))
        kind = ImageKind::Png;
    else if (starts("GIF87a", 6) || starts("GIF89a", 6))
        kind = ImageKind::Gif;
    else if (starts("BM", 2) && head.size() >= 26)
        kind = ImageKind::Bmp;
    else if (starts("FUJIFILMCCD-RAW", 15) || starts("IIRO", 4) || starts("IIRS", 4) || starts("MMOR", 4) ||
             starts("IIU\0", 4))
        kind = ImageKind::Raw;
    else if (starts("II*\0", 4) || starts("MM\0*", 4))
        kind = tiffIsRaw(device, head) ? ImageKind::Raw : ImageKind::Tiff;
    else if (starts("\xFF\x0A", 2) || starts("\0\0\0\x0CJXL \r\n\x87\n", 12))
        kind = ImageKind::JpegXl;
    else if (starts("RIFF", 4) && starts("WEBP", 4, 8))
        kind = ImageKind::WebP;
    else if (starts("\0\0\1\0", 4) && head.size() >= 22 && (head[4] != 0 || head[5] != 0))
        kind = ImageKind::Ico;
    else if (const ImageKind iso = isoKind(head); iso != ImageKind::Unknown)
        kind = iso;
    else if (looksLikeSvg(head))
        kind = ImageKind::Svg;
    device.seek(0);
    return kind;
}

} // namespace tessaly
