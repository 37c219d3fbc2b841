// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/photo_date.h"

#include "io/native_path.h"

#include <QFile>
#include <QFileInfo>

namespace tessaly {

namespace {

// A TIFF structure inside the EXIF block, in its own byte order; reads past the end give 0.
class TiffView {
public:
    // Byte order comes from the first two bytes: "II" means little-endian, anything else is read
    // big-endian.
    explicit TiffView(const QByteArray& b)
        : bytes(b)
        , little(b.startsWith("II")) {}
    quint32 u16(qint64 at) const { return get(at, 2); }
    quint32 u32(qint64 at) const { return get(at, 4); }
    // Negative positions and ranges running past the end both fail, so the reads built on it give
    // 0 rather than reading outside the block.
    bool has(qint64 at, qint64 n) const { return at >= 0 && n >= 0 && at + n <= bytes.size(); }
    QByteArray text(qint64 at, qint64 n) const { return has(at, n) ? bytes.mid(at, n) : QByteArray(); }

    // The value offset of tag `tag` in the directory at `ifd`; 0 when absent.
    quint32 entry(quint32 ifd, quint32 tag, quint32* count = nullptr) const {
        const quint32 n = u16(ifd);
        // The cap of 1000 bounds the loop when a corrupt count claims more entries.
        for (quint32 i = 0; i < n && i < 1000; ++i) {
            // Entries are 12 bytes each after a 2-byte count: entry 3 starts at ifd + 38.
            const qint64 at = qint64(ifd) + 2 + 12 * qint64(i);
            if (!has(at, 12)) return 0;
            if (u16(at) != tag) continue;
            if (count) *count = u32(at + 4);
            // An offset of 0 is returned the same way as an absent tag, and callers treat both as
            // no value.
            return u32(at + 8);
        }
        return 0;
    }

private:
    quint32 get(qint64 at, int n) const {
        if (!has(at, n)) return 0;
        quint32 v = 0;
        for (int i = 0; i < n; ++i) {
            // Little-endian reads the bytes from the last one down, so bytes 01 02 give 0x0201 and
            // big-endian gives 0x0102.
            const quint32 byte = quint8(bytes[at + (little ? n - 1 - i : i)]);
            v = (v << 8) | byte;
        }
        return v;
    }
    QByteArray bytes;
    bool little;
};

std::optional<QByteArray> exifBlock(QFile& file) {
    // Only files that begin with the JPEG start marker are searched; any other file gives no EXIF
    // date.
    const QByteArray head = file.read(2);
    if (head != QByteArray("\xFF\xD8", 2)) return std::nullopt;
    // Markers up to the first scan; EXIF sits in an APP1 segment near the start.
    for (int markers = 0; markers < 64; ++markers) {
        const QByteArray m = file.read(4);
        if (m.size() < 4 || quint8(m[0]) != 0xFF) return std::nullopt;
        const int marker = quint8(m[1]);
        // The big-endian segment length includes its own two bytes, hence the length - 2 read for
        // the body.
        const int length = (quint8(m[2]) << 8) | quint8(m[3]);
        if (marker == 0xDA || length < 2) return std::nullopt;
        const QByteArray body = file.read(length - 2);
        if (body.size() < length - 2) return std::nullopt;
        // The 6-byte header is dropped so the returned block starts at the TIFF header, which all
        // its offsets are relative to.
        if (marker == 0xE1 && body.startsWith(QByteArray("Exif\0\0", 6))) return body.mid(6);
    }
    return std::nullopt;
}

std::optional<QDateTime> dateAt(const TiffView& t, quint32 ifd, quint32 tag) {
    quint32 count = 0;
    const quint32 at = t.entry(ifd, tag, &count);
    // The value must hold at least the 19 characters of the "yyyy:MM:dd HH:mm:ss" form.
    if (!at || count < 19) return std::nullopt;
    const QDateTime when =
        QDateTime::fromString(QString::fromLatin1(t.text(at, 19)), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    if (!when.isValid()) return std::nullopt;
    return when;
}

} // namespace

std::optional<QDateTime> exifDate(const QString& path) {
    const std::unique_ptr<QFile> file = openRegularFile(path);
    if (!file) return std::nullopt;
    const std::optional<QByteArray> block = exifBlock(*file);
    // The block must start with a TIFF header in either byte order, or no date is read.
    if (!block || !(block->startsWith(QByteArray("II*\0", 4)) || block->startsWith(QByteArray("MM\0*", 4))))
        return std::nullopt;
    const TiffView t(*block);
    // The offset of the first directory is the 32-bit value at byte 4.
    const quint32 ifd0 = t.u32(4);
    // The date in the sub-directory that the first directory points to is preferred; the first
    // directory's own date tag is the fallback.
    if (const quint32 exif = t.entry(ifd0, 0x8769)) {
        if (auto when = dateAt(t, exif, 0x9003)) return when;
    }
    return dateAt(t, ifd0, 0x0132);
}

QDateTime photoDate(const QString& path) {
    if (auto when = exifDate(path)) return *when;
    // Without an EXIF date the file's modification time is used.
    return QFileInfo(QFile::decodeName(nativePath(path))).lastModified();
}

} // namespace tessaly
