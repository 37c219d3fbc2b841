// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/photo_info.h"

#include "io/image_io.h"
#include "io/native_path.h"
#include "session/photo_problem.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <optional>

namespace tessaly {

namespace {

// A TIFF structure inside an EXIF segment, read with bounds checked at every step.
struct Tiff {
    // The EXIF bytes after the "Exif" header; offsets read from the data count from its first
    // byte.
    QByteArrayView data;
    bool little = true;
    // Written as at <= size - n, not at + n <= size, so a huge offset cannot overflow the sum.
    bool has(qsizetype at, qsizetype n) const { return at >= 0 && n >= 0 && at <= data.size() - n; }
    quint32 u16(qsizetype at) const {
        if (!has(at, 2)) return 0;
        const auto b = [&](int i) { return quint32(quint8(data[at + i])); };
        // For example, bytes 0x34 0x12 read as 0x1234 when little, and as 0x3412 otherwise.
        return little ? b(0) | b(1) << 8 : b(0) << 8 | b(1);
    }
    quint32 u32(qsizetype at) const {
        if (!has(at, 4)) return 0;
        // Built from two 16-bit reads in the same byte order; a read past the end gives 0.
        return little ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2);
    }
    // The value of `tag` in the directory at `ifd`: its offset for ASCII or pointer tags.
    std::optional<quint32> find(quint32 ifd, quint32 tag, quint32* count = nullptr) const {
        // The entry count comes first, then 12-byte entries; the loop stops at 500 entries or at
        // the first entry that would run past the data.
        const quint32 n = u16(ifd);
        for (quint32 i = 0; i < n && i < 500; ++i) {
            const qsizetype entry = qsizetype(ifd) + 2 + 12 * qsizetype(i);
            if (!has(entry, 12)) return std::nullopt;
            if (u16(entry) != tag) continue;
            if (count) *count = u32(entry + 4);
            // Bytes 8 to 11 of an entry hold the value itself or, for longer values, its offset.
            return u32(entry + 8);
        }
        return std::nullopt;
    }
    QDateTime dateAt(quint32 offset, quint32 count) const {
        // The text "yyyy:MM:dd HH:mm:ss" is 19 characters, so a shorter count or a text running
        // past the data gives an invalid date.
        if (count < 19 || !has(offset, 19)) return {};
        const QString text = QString::fromLatin1(data.sliced(offset, 19).toByteArray());
        return QDateTime::fromString(text, QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    }
};

// Needs at least the 8-byte header: the byte-order mark, then, at byte 4, the offset of the first
// directory.
QDateTime exifDate(QByteArrayView exif) {
    Tiff t{exif};
    if (exif.size() < 8) return {};
    if (exif.startsWith("MM"))
        t.little = false;
    else if (!exif.startsWith("II"))
        return {};
    const quint32 ifd0 = t.u32(4);
    quint32 count = 0;
    // Tag 0x8769 in the first directory gives the offset of a second directory, which is searched
    // for DateTimeOriginal; if that is missing or unreadable, DateTime in the first directory is
    // used.
    if (const auto sub = t.find(ifd0, 0x8769))
        if (const auto at = t.find(*sub, 0x9003, &count)) // DateTimeOriginal
            if (QDateTime d = t.dateAt(*at, count); d.isValid()) return d;
    if (const auto at = t.find(ifd0, 0x0132, &count)) return t.dateAt(*at, count); // DateTime
    return {};
}

QString fileSizeText(qint64 bytes) {
    // Traditional format counts in steps of 1024 with one decimal, so 1536 bytes reads as 1.5 KB
    // in an English locale.
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace

QDateTime photoDateTaken(const QString& path) {
    QFile file(path);
    // A folder, a missing file or one that cannot be opened gives an invalid date.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return {};
    // An EXIF segment holds at most 64 KB, and comes before the picture data.
    const QByteArray head = file.read(128 * 1024);
    // Anything that does not begin with the JPEG start marker is not searched.
    if (!head.startsWith("\xFF\xD8")) return {};
    // The markers before the picture data: APP1 "Exif" is among the first.
    qsizetype at = 2;
    while (at + 4 <= head.size() && quint8(head[at]) == 0xFF) {
        const int marker = quint8(head[at + 1]);
        // The two-byte big-endian length counts itself but not the marker bytes, so the next
        // marker is at at + 2 + length.
        const qsizetype length = quint8(head[at + 2]) << 8 | quint8(head[at + 3]);
        // Marker 0xDA ends the search, as does a length too small to count its own two bytes,
        // which would keep the loop from moving forward.
        if (marker == 0xDA || length < 2) break;
        if (marker == 0xE1 && at + 2 + length <= head.size() &&
            head.mid(at + 4, 6) == QByteArray("Exif\0\0", 6))
            return exifDate(QByteArrayView(head).sliced(at + 10, length - 8));
        at += 2 + length;
    }
    return {};
}

QString photoToolTip(const QString& path, bool unreadable) {
    const QFileInfo info(path);
    QStringList lines{displayPath(info.fileName())};
    // An unreadable photo gets only its name, the reason and, for an existing file, its size.
    if (unreadable) {
        lines.push_back(QCoreApplication::translate("PhotoInfo", "This photo cannot be read: %1.")
                            .arg(photoProblem(path)));
        if (info.isFile()) lines.push_back(fileSizeText(info.size()));
        return lines.join(QLatin1Char('\n'));
    }
    const QSize size = uprightImageSize(path);
    if (size.isValid())
        lines.push_back(QCoreApplication::translate("PhotoInfo", "%1 \u00D7 %2 pixels")
                            .arg(size.width())
                            .arg(size.height()));
    const QLocale locale;
    // The date taken wins; the modified date is shown only when there is none and the file exists.
    if (const QDateTime taken = photoDateTaken(path); taken.isValid())
        lines.push_back(QCoreApplication::translate("PhotoInfo", "Taken %1")
                            .arg(locale.toString(taken, QLocale::ShortFormat)));
    else if (info.exists())
        lines.push_back(QCoreApplication::translate("PhotoInfo", "Modified %1")
                            .arg(locale.toString(info.lastModified(), QLocale::ShortFormat)));
    if (info.isFile()) lines.push_back(fileSizeText(info.size()));
    return lines.join(QLatin1Char('\n'));
}

} // namespace tessaly
