// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/bmp_writer.h"

#include <QtEndian>

#include <vector>

namespace tessaly {

namespace {

// The 14-byte file header followed by the 40-byte info header; the pixel data starts right after
// them.
constexpr int kHeaderBytes = 14 + 40;
constexpr quint32 kPixelsPerMetre = 2835; // 72 dpi

} // namespace

// Kept behind the writer's pointer. width stays 0 until start succeeds, which is how writeRows
// refuses bands before it, and error keeps only the first failure.
struct BmpWriter::State {
    QIODevice& device;
    int width = 0;
    int height = 0;
    qint64 stride = 0;
    int rowsWritten = 0;
    QString error;

    explicit State(QIODevice& d)
        : device(d) {}
    bool fail(const QString& why) {
        if (error.isEmpty()) error = why;
        return false;
    }
};

BmpWriter::BmpWriter(QIODevice& device)
    : state(std::make_unique<State>(device)) {}

BmpWriter::~BmpWriter() = default;

bool BmpWriter::start(int width, int height) {
    State& s = *state;
    if (width <= 0 || height <= 0) return s.fail(QStringLiteral("The page has no size."));
    // Bands are placed by seeking, so a pipe or socket cannot take the file.
    if (s.device.isSequential()) return s.fail(QStringLiteral("a BMP is written in place and needs a file"));
    s.width = width;
    s.height = height;
    // Each row is padded to a multiple of 4 bytes: a width of 5 gives 15 bytes of pixels and a
    // stride of (15 + 3) / 4 * 4 = 16.
    s.stride = (qint64(width) * 3 + 3) / 4 * 4;
    const qint64 fileSize = kHeaderBytes + s.stride * height;
    // The header stores the file size in 32 bits, so a larger page is refused before a byte is
    // written.
    if (fileSize > 0xFFFFFFFFLL) return s.fail(QStringLiteral("A BMP cannot hold a page this large."));
    uchar h[kHeaderBytes] = {};
    h[0] = 'B';
    h[1] = 'M';
    qToLittleEndian(quint32(fileSize), h + 2);
    qToLittleEndian(quint32(kHeaderBytes), h + 10);
    qToLittleEndian(quint32(40), h + 14);
    qToLittleEndian(qint32(width), h + 18);
    qToLittleEndian(qint32(height), h + 22); // positive: bottom-up
    qToLittleEndian(quint16(1), h + 26);     // planes
    qToLittleEndian(quint16(24), h + 28);    // bits per pixel
    qToLittleEndian(quint32(s.stride * height), h + 34);
    qToLittleEndian(kPixelsPerMetre, h + 38);
    qToLittleEndian(kPixelsPerMetre, h + 42);
    // A short write records the device's error text and returns false.
    return s.device.write(reinterpret_cast<const char*>(h), kHeaderBytes) == kHeaderBytes ||
           s.fail(s.device.errorString());
}

bool BmpWriter::writeRows(const QImage& band) {
    State& s = *state;
    // After any failure, or before a successful start, every later band is refused.
    if (!s.error.isEmpty() || s.width == 0) return false;
    if (band.width() != s.width || band.depth() != 32 || s.rowsWritten + band.height() > s.height)
        return s.fail(QStringLiteral("a band of the page does not fit it"));
    // An empty band writes nothing and does not advance the row count.
    if (band.height() == 0) return true;
    // The band's rows lie in the file bottom-up: its last row first, in one run.
    std::vector<uchar> out(size_t(s.stride) * size_t(band.height()), 0);
    for (int y = 0; y < band.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(band.constScanLine(y));
        uchar* o = &out[size_t(band.height() - 1 - y) * size_t(s.stride)];
        for (int x = 0; x < s.width; ++x) {
            *o++ = uchar(qBlue(in[x]));
            *o++ = uchar(qGreen(in[x]));
            *o++ = uchar(qRed(in[x]));
        }
    }
    // File row 0 is the page's bottom row. With a height of 100, nothing written yet and a 10-row
    // band, lastRow is 9 and the run starts at file row 100 - 1 - 9 = 90, filling rows 90 to 99.
    const int lastRow = s.rowsWritten + band.height() - 1;
    const qint64 at = kHeaderBytes + qint64(s.height - 1 - lastRow) * s.stride;
    if (!s.device.seek(at)) return s.fail(s.device.errorString());
    if (s.device.write(reinterpret_cast<const char*>(out.data()), qint64(out.size())) != qint64(out.size()))
        return s.fail(s.device.errorString());
    s.rowsWritten += band.height();
    return true;
}

bool BmpWriter::finish() {
    State& s = *state;
    if (!s.error.isEmpty()) return false;
    // Fewer rows than the height would leave the file's lower rows unwritten, so that counts as a
    // failure.
    if (s.rowsWritten != s.height) return s.fail(QStringLiteral("The page was not drawn to its end."));
    return true;
}

QString BmpWriter::errorString() const {
    return state->error;
}

} // namespace tessaly
