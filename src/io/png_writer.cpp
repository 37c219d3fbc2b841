// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/png_writer.h"

#include "io/parallel.h"

#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <vector>

#include <zlib.h>

namespace tessaly {

namespace {

constexpr int kRowsPerBlock = 32;

// One part of the rows, filtered and deflated into a raw deflate stream; every part but the
// last ends on a byte boundary (a sync flush), so the parts can simply be put one after another.
struct Part {
    int firstRow = 0;
    int rows = 0;
    QByteArray deflated;
    uLong adler = 1;
    uLong length = 0; // bytes before compression
    bool ok = true;
};

// The row's bytes as PNG wants them: R, G, B (and A) from Qt's 32-bit pixels.
void packRow(const QImage& image, int y, bool alpha, uchar* out) {
    const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
        const QRgb p = in[x];
        *out++ = uchar(qRed(p));
        *out++ = uchar(qGreen(p));
        *out++ = uchar(qBlue(p));
        if (alpha) *out++ = uchar(qAlpha(p));
    }
}

// Filters one row against the one above (null for the first row of the picture): Sub or Up,
// whichever leaves smaller differences. Writes the filter byte and the row.
void filterRow(const uchar* row, const uchar* above, int bytes, int bpp, uchar* out,
               std::vector<uchar>& trial) {
    uchar* sub = trial.data();
    long sumSub = 0, sumUp = 0;
    for (int i = 0; i < bytes; ++i) {
        const uchar s = uchar(row[i] - (i >= bpp ? row[i - bpp] : 0));
        sub[i] = s;
        sumSub += s < 128 ? s : 256 - s;
        const uchar u = uchar(row[i] - (above ? above[i] : 0));
        sumUp += u < 128 ? u : 256 - u;
    }
    if (above && sumUp < sumSub) {
        out[0] = 2; // Up
        for (int i = 0; i < bytes; ++i)
            out[1 + i] = uchar(row[i] - above[i]);
    } else {
        out[0] = 1; // Sub
        std::copy(sub, sub + bytes, out + 1);
    }
}

// `above` is the packed row before the part's first when that row is in an earlier band, and
// null at the top of the page.
void deflatePart(const QImage& image, bool alpha, Part& part, bool last, const uchar* above) {
    const int bpp = alpha ? 4 : 3;
    const int bytes = image.width() * bpp;
    z_stream z{};
    // Run-length matching only: on filtered photographs it is both faster and smaller than the
    // fastest full search, and it keeps the page's encode cheap next to its decoding.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) {
        part.ok = false;
        return;
    }
    const auto rowBytes = static_cast<size_t>(bytes);
    std::vector<uchar> previous(rowBytes), current(rowBytes), trial(rowBytes);
    std::vector<uchar> filtered(size_t(bytes + 1) * kRowsPerBlock);
    std::vector<uchar> out(deflateBound(&z, uLong(filtered.size())) + 64);
    const bool pageTop = part.firstRow == 0 && !above;
    if (part.firstRow > 0)
        packRow(image, part.firstRow - 1, alpha, previous.data());
    else if (above)
        std::copy(above, above + bytes, previous.data());
    for (int y0 = part.firstRow; y0 < part.firstRow + part.rows; y0 += kRowsPerBlock) {
        const int n = std::min(kRowsPerBlock, part.firstRow + part.rows - y0);
        for (int k = 0; k < n; ++k) {
            const int y = y0 + k;
            packRow(image, y, alpha, current.data());
            filterRow(current.data(), y > 0 || !pageTop ? previous.data() : nullptr, bytes, bpp,
                      &filtered[size_t(k) * size_t(bytes + 1)], trial);
            std::swap(previous, current);
        }
        const uInt inBytes = uInt(size_t(n) * size_t(bytes + 1));
        part.adler = adler32(part.adler, filtered.data(), inBytes);
        part.length += inBytes;
        z.next_in = filtered.data();
        z.avail_in = inBytes;
        const bool end = y0 + n >= part.firstRow + part.rows;
        const int flush = end ? (last ? Z_FINISH : Z_SYNC_FLUSH) : Z_NO_FLUSH;
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            const int r = deflate(&z, flush);
            if (r == Z_STREAM_ERROR) {
                part.ok = false;
                deflateEnd(&z);
                return;
            }
            part.deflated.append(reinterpret_cast<const char*>(out.data()),
                                 qsizetype(out.size() - z.avail_out));
        } while (z.avail_out == 0 || (flush == Z_FINISH && z.avail_in > 0));
    }
    deflateEnd(&z);
}

bool writeChunk(QIODevice& device, const char* type, const QByteArray& data) {
    uchar head[8];
    qToBigEndian(quint32(data.size()), head);
    std::copy(type, type + 4, head + 4);
    uLong crc = crc32(0, head + 4, 4);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size()));
    uchar tail[4];
    qToBigEndian(quint32(crc), tail);
    return device.write(reinterpret_cast<const char*>(head), 8) == 8 && device.write(data) == data.size() &&
           device.write(reinterpret_cast<const char*>(tail), 4) == 4;
}

} // namespace

struct PngWriter::State {
    QIODevice& device;
    int width = 0;
    int height = 0;
    bool alpha = false;
    int rowsWritten = 0;
    uLong adler = 1;
    bool zlibHeaderWritten = false;
    std::vector<uchar> lastRow; // packed, the row before the next band
    QString error;

    explicit State(QIODevice& d)
        : device(d) {}
    bool fail(const QString& why) {
        if (error.isEmpty()) error = why;
        return false;
    }
    bool writeData(QByteArray data, bool finalPart) {
        if (!zlibHeaderWritten) data.prepend("\x78\x01", 2); // zlib header: deflate, 32 KB window, fastest
        zlibHeaderWritten = true;
        if (finalPart) {
            uchar tail[4];
            qToBigEndian(quint32(adler), tail);
            data.append(reinterpret_cast<const char*>(tail), 4);
        }
        return writeChunk(device, "IDAT", data) || fail(device.errorString());
    }
    // Deflates the rows in as many parts as there are cores (the last part of the page ends the
    // stream) and writes them in order.
    bool deflateRows(const QImage& image, bool finalRows) {
        const int h = image.height();
        const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
        const int partCount = std::clamp(h / (4 * kRowsPerBlock), 1, cores);
        std::vector<Part> parts(static_cast<size_t>(partCount));
        for (int i = 0; i < partCount; ++i) {
            parts[size_t(i)].firstRow = int(qint64(h) * i / partCount);
            parts[size_t(i)].rows = int(qint64(h) * (i + 1) / partCount) - parts[size_t(i)].firstRow;
        }
        const uchar* above = rowsWritten > 0 ? lastRow.data() : nullptr;
        parallelFor(partCount, [&](int i) {
            deflatePart(image, alpha, parts[size_t(i)], finalRows && i == partCount - 1, above);
        });
        for (const Part& p : parts)
            if (!p.ok) return fail(QStringLiteral("The page could not be compressed."));
        for (size_t i = 0; i < parts.size(); ++i) {
            adler = adler32_combine(adler, parts[i].adler, z_off_t(parts[i].length));
            if (!writeData(std::move(parts[i].deflated), finalRows && i + 1 == parts.size())) return false;
        }
        lastRow.resize(size_t(width) * (alpha ? 4 : 3));
        packRow(image, h - 1, alpha, lastRow.data());
        rowsWritten += h;
        return true;
    }
};

PngWriter::PngWriter(QIODevice& device)
    : state(std::make_unique<State>(device)) {}

PngWriter::~PngWriter() = default;

bool PngWriter::start(int width, int height, bool alpha) {
    State& s = *state;
    if (width <= 0 || height <= 0) return s.fail(QStringLiteral("The page has no size."));
    s.width = width;
    s.height = height;
    s.alpha = alpha;
    QByteArray header(13, '\0');
    auto* hp = reinterpret_cast<uchar*>(header.data());
    qToBigEndian(quint32(width), hp);
    qToBigEndian(quint32(height), hp + 4);
    hp[8] = 8;             // bits per sample
    hp[9] = alpha ? 6 : 2; // RGBA or RGB
    hp[10] = hp[11] = hp[12] = 0;
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    return (s.device.write(signature, 8) == 8 && writeChunk(s.device, "IHDR", header)) ||
           s.fail(s.device.errorString());
}

bool PngWriter::writeRows(const QImage& band) {
    State& s = *state;
    if (!s.error.isEmpty() || s.width == 0) return false;
    if (band.width() != s.width || s.rowsWritten + band.height() > s.height)
        return s.fail(QStringLiteral("a band of the page does not fit it"));
    if (band.height() == 0) return true;
    // Alpha is stored unassociated; an opaque page reads its 32-bit rows as they are.
    const QImage rows = band.convertToFormat(s.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (rows.isNull()) return s.fail(QStringLiteral("Not enough memory to encode the page."));
    return s.deflateRows(rows, s.rowsWritten + rows.height() == s.height);
}

bool PngWriter::finish() {
    State& s = *state;
    if (!s.error.isEmpty()) return false;
    if (s.rowsWritten != s.height) return s.fail(QStringLiteral("The page was not drawn to its end."));
    return writeChunk(s.device, "IEND", QByteArray()) || s.fail(s.device.errorString());
}

QString PngWriter::errorString() const {
    return state->error;
}

bool writePng(const QImage& source, QIODevice& device, QString* error) {
    PngWriter writer(device);
    const bool ok = writer.start(source.width(), source.height(), source.hasAlphaChannel()) &&
                    writer.writeRows(source) && writer.finish();
    if (!ok && error) *error = writer.errorString();
    return ok;
}

} // namespace tessaly
