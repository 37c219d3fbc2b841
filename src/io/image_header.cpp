// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/image_header.h"

#include "io/image_sniff.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstdint>

namespace tessaly {

namespace {

// Markers and skipped segments stop here: real files have tens of them.
constexpr int kMaxJpegSegments = 4096;
// Stray bytes between JPEG segments searched for the next marker.
constexpr qint64 kMaxJpegGarbage = 1 << 20;
// libpng refuses wider or taller pictures unless told otherwise.
constexpr quint32 kPngMaxSide = 1000000;

// Unaligned big- and little-endian field readers, widened to quint32.
quint32 be16(const uchar* p) {
    return quint32(p[0]) << 8 | p[1];
}
quint32 be32(const uchar* p) {
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}
quint32 le16(const uchar* p) {
    return quint32(p[1]) << 8 | p[0];
}
quint32 le32(const uchar* p) {
    return quint32(p[3]) << 24 | quint32(p[2]) << 16 | quint32(p[1]) << 8 | p[0];
}

// Bitwise CRC-32 with the reflected polynomial 0xEDB88320, starting at all ones and inverting the
// result, as PNG chunks use. `0u - (c & 1u)` is all ones when the low bit is set and zero
// otherwise, so the polynomial is applied only then.
quint32 crc32(const uchar* data, int n) {
    quint32 c = 0xFFFFFFFFu;
    for (int i = 0; i < n; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Start-of-frame markers C0–CF, minus C4 (Huffman tables), C8 (reserved) and CC (arithmetic
// conditioning), which share the range.
bool isJpegFrame(uchar m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

bool isProgressiveFrame(uchar m) {
    return m == 0xC2 || m == 0xC6 || m == 0xCA || m == 0xCE;
}

// Reads from a device, each call returning false on a short read. `skip` refuses to move past the
// end of the device, because a seek there could still succeed and hide truncation.
class ByteReader {
public:
    explicit ByteReader(QIODevice& d)
        : device(d) {}
    bool byte(uchar& b) {
        char c;
        if (!device.getChar(&c)) return false;
        b = uchar(c);
        return true;
    }
    bool bytes(uchar* out, qint64 n) { return device.read(reinterpret_cast<char*>(out), n) == n; }
    bool skip(qint64 n) {
        const qint64 to = device.pos() + n;
        return to <= device.size() && device.seek(to);
    }

private:
    QIODevice& device;
};

// Walks marker segments up to the first scan (SOS), the end marker, or any malformed or short
// read, taking size and component count from the first frame header. Each call is bounded by the
// segment count and by the stray bytes allowed before each marker.
void readJpeg(ByteReader& in, ImageHeader& h) {
    bool frameSeen = false;
    for (int segment = 0; segment < kMaxJpegSegments; ++segment) {
        uchar m = 0;
        qint64 garbage = 0;
        // Runs to a 0xFF, then past any fill 0xFF bytes, so `m` ends as the marker code.
        do {
            if (!in.byte(m) || ++garbage > kMaxJpegGarbage) return;
        } while (m != 0xFF);
        do {
            if (!in.byte(m)) return;
        } while (m == 0xFF);
        // Stuffed zero, TEM, SOI and RST0–7 have no length field; the scan moves straight to the
        // next marker.
        if (m == 0x00 || m == 0x01 || m == 0xD8 || (m >= 0xD0 && m <= 0xD7)) continue; // no length
        if (m == 0xD9) return;
        uchar len[2];
        // The length counts its own two bytes, so a value below 2 cannot be right.
        if (!in.bytes(len, 2) || be16(len) < 2) return;
        qint64 left = be16(len) - 2;
        if (isJpegFrame(m) && !frameSeen) {
            uchar sof[6];
            // Frame header: precision (1 byte), height (2), width (2), component count (1).
            if (left < 6 || !in.bytes(sof, 6)) return;
            left -= 6;
            frameSeen = true;
            const int height = int(be16(sof + 1));
            const int width = int(be16(sof + 3));
            h.components = sof[5];
            // A height of zero, left for a later DNL marker to give, leaves `size` invalid.
            if (width > 0 && height > 0) h.size = QSize(width, height);
            h.wholeCoefficients = isProgressiveFrame(m);
        } else if (m == 0xDA) {
            // A sequential picture whose first scan does not hold every component is
            // buffered whole, as a progressive one is.
            uchar count = 0;
            // The scan header's first byte is the number of components in that scan. Fewer than
            // the frame has means later scans follow. The reading stops at the first scan either
            // way.
            if (frameSeen && in.byte(count) && count < h.components) h.wholeCoefficients = true;
            return;
        }
        // Passes over what is left of the segment; a segment running past the file's end stops the
        // walk.
        if (!in.skip(left)) return;
    }
}

// The first chunk must be IHDR of length 13. Its 25 bytes are length (4), type (4), data (13) and
// CRC (4).
void readPng(ByteReader& in, ImageHeader& h) {
    std::array<uchar, 25> c{}; // length, type, 13 bytes of IHDR, CRC
    if (!in.bytes(c.data(), 25) || be32(c.data()) != 13 ||
        QByteArray(reinterpret_cast<char*>(c.data() + 4), 4) != "IHDR") {
        h.damaged = true;
        return;
    }
    const uchar* d = c.data() + 8;
    const quint32 w = be32(d), height = be32(d + 4);
    const int depth = d[8], color = d[9];
    // Allowed bit depths for each PNG colour type: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6
    // RGBA.
    const bool depthFits =
        (color == 0 && (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)) ||
        (color == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) ||
        ((color == 2 || color == 4 || color == 6) && (depth == 8 || depth == 16));
    // Compression and filter methods must be 0 and interlace 0 or 1. The CRC covers the type and
    // data (17 bytes from offset 4) and is stored at offset 21.
    h.damaged = w == 0 || height == 0 || w > kPngMaxSide || height > kPngMaxSide || !depthFits ||
                d[10] != 0 || d[11] != 0 || d[12] > 1 || crc32(c.data() + 4, 17) != be32(c.data() + 21);
    if (h.damaged) return;
    h.size = QSize(int(w), int(height));
    // 16-bit channels decode to 8 bytes a pixel, all others to 4.
    h.bytesPerPixel = depth == 16 ? 8 : 4;
}

} // namespace

// Peeks up to 26 bytes without moving the device and picks the kind by its signature. Only JPEG
// and PNG read further. A closed, sequential or unseekable device gives an Unknown header.
ImageHeader readImageHeader(QIODevice& device) {
    ImageHeader h;
    if (!device.isOpen() || device.isSequential() || !device.seek(0)) return h;
    ByteReader in(device);
    uchar magic[26] = {};
    const qint64 got = device.peek(reinterpret_cast<char*>(magic), sizeof magic);
    if (got >= 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF) {
        h.kind = ImageKind::Jpeg;
        // Past the SOI marker, so readJpeg starts at the next marker.
        in.skip(2);
        readJpeg(in, h);
        // No frame header found here: assume the costliest kind of decode.
        if (!h.size.isValid()) {
            h.wholeCoefficients = true;
            h.components = 4;
        }
    } else if (got >= 8 && QByteArray(reinterpret_cast<char*>(magic), 8) == "\x89PNG\r\n\x1a\n") {
        h.kind = ImageKind::Png;
        in.skip(8);
        readPng(in, h);
    } else if (got >= 10 && (QByteArray(reinterpret_cast<char*>(magic), 6) == "GIF87a" ||
                             QByteArray(reinterpret_cast<char*>(magic), 6) == "GIF89a")) {
        h.kind = ImageKind::Gif;
        // Frames are composed on a second picture of the screen's size.
        h.bytesPerPixel = 8;
        // The logical screen's width and height, little-endian at offsets 6 and 8.
        const int w = int(le16(magic + 6)), height = int(le16(magic + 8));
        if (w > 0 && height > 0) h.size = QSize(w, height);
    } else if (got >= 26 && magic[0] == 'B' && magic[1] == 'M') {
        h.kind = ImageKind::Bmp;
        // DIB header size at offset 14. Size 12 is the old core header with 16-bit sides; the rest
        // use signed 32-bit sides.
        const quint32 dib = le32(magic + 14);
        qint64 w = 0, height = 0;
        if (dib == 12) {
            w = le16(magic + 18);
            height = le16(magic + 20);
        } else {
            w = qint32(le32(magic + 18));
            height = qint32(le32(magic + 22));
            if (height < 0) height = -height; // stored top-down
        }
        // Negating the lowest 32-bit value gives 2,147,483,648, which this bound rejects, so the
        // int conversion cannot overflow.
        if (w > 0 && height > 0 && w <= 0x7FFFFFFF && height <= 0x7FFFFFFF)
            h.size = QSize(int(w), int(height));
    } else if (got >= 4 && (QByteArray(reinterpret_cast<char*>(magic), 4) == QByteArray("II*\0", 4) ||
                            QByteArray(reinterpret_cast<char*>(magic), 4) == QByteArray("MM\0*", 4))) {
        h.kind = ImageKind::Tiff;
    }
    // The kinds whose own decoders read their headers.
    if (h.kind == ImageKind::Unknown || h.kind == ImageKind::Tiff) h.kind = sniffImageKind(device);
    // Returns the device to its start, as callers expect, whichever branch ran.
    device.seek(0);
    return h;
}

// Output pixels times bytesPerPixel, plus for whole-coefficient JPEG a full-size coefficient
// buffer. For example, 4000×3000 with 3 components decoded to 1000×750: 3,000,000 output bytes
// plus 4000 × 3008 × 3 × 2 = 72,192,000, so 75,192,000 in all.
qint64 decodeMemoryCost(const ImageHeader& header, QSize fullSize, QSize outputSize) {
    if (!fullSize.isValid() || fullSize.isEmpty()) return 0;
    if (!outputSize.isValid() || outputSize.isEmpty()) outputSize = fullSize;
    qint64 cost = qint64(outputSize.width()) * outputSize.height() * header.bytesPerPixel;
    if (header.kind == ImageKind::Jpeg && header.wholeCoefficients) {
        // 64 two-byte coefficients per 8 x 8 block and component, blocks padded to whole
        // MCUs (at most 32 pixels wide with the largest sampling factors).
        const qint64 w = (qint64(fullSize.width()) + 31) / 32 * 32;
        const qint64 h = (qint64(fullSize.height()) + 31) / 32 * 32;
        // At least one component is counted, so a header that reported zero still adds its buffer.
        cost += w * h * std::max(header.components, 1) * 2;
    }
    return cost;
}

} // namespace tessaly
