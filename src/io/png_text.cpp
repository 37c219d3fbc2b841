// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/png_text.h"

namespace tessaly {

namespace {

// Reads four bytes at `p` as an unsigned big-endian number, the byte order PNG uses for chunk
// lengths; the caller must make sure four bytes are there.
quint32 bigEndian32(const char* p) {
    const auto* u = reinterpret_cast<const uchar*>(p);
    return quint32(u[0]) << 24 | quint32(u[1]) << 16 | quint32(u[2]) << 8 | u[3];
}

} // namespace

QHash<QString, QString> readPngTexts(const QByteArray& png) {
    QHash<QString, QString> texts;
    // Anything that does not open with the eight-byte PNG signature gives an empty hash.
    if (!png.startsWith("\x89PNG\r\n\x1a\n")) return texts;
    qsizetype at = 8;
    // A chunk is a 4-byte length, a 4-byte type, the body and a 4-byte CRC, so it takes 12 bytes
    // beyond its body; the CRC is not checked.
    while (at + 12 <= png.size()) {
        const quint32 length = bigEndian32(png.constData() + at);
        const QByteArray type = png.mid(at + 4, 4);
        // Stops at a length that would run past the end (with 100 bytes and `at` 33, any length
        // over 55) and at the first IDAT, where the pixels begin.
        if (length > quint32(png.size() - at - 12) || type == "IDAT") break;
        const QByteArray body = png.mid(at + 8, length);
        const qsizetype nul = body.indexOf('\0');
        // An empty keyword is skipped; a later chunk with the same keyword replaces the earlier
        // one.
        if (type == "tEXt" && nul > 0) {
            texts.insert(QString::fromLatin1(body.left(nul)), QString::fromLatin1(body.mid(nul + 1)));
        } else if (type == "iTXt" && nul > 0 && nul + 2 < body.size() && body[nul + 1] == 0) {
            // keyword, 0, compression flag, method, language tag, 0, translated keyword, 0, text
            const qsizetype lang = body.indexOf('\0', nul + 3);
            // The search for the language tag starts past the compression flag and method bytes;
            // the text follows the third NUL.
            const qsizetype translated = lang < 0 ? -1 : body.indexOf('\0', lang + 1);
            if (translated > 0)
                texts.insert(QString::fromLatin1(body.left(nul)),
                             QString::fromUtf8(body.mid(translated + 1)));
        }
        at += 12 + qsizetype(length);
    }
    return texts;
}

} // namespace tessaly
