// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/tiff_writer.h"

#include "io/parallel.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include <libdeflate.h>
#include <tiffio.h>

namespace tessaly {

namespace {

// Rows per strip: strips of a few hundred kilobytes deflate well and spread over the cores.
constexpr int kStripBytes = 256 << 10;

// The writer never reads back what it wrote, so any read libtiff attempts fails.
tsize_t readProc(thandle_t, tdata_t, tsize_t) {
    return -1;
}

// Returns the device's count of bytes written, or -1 when the write failed.
tsize_t writeProc(thandle_t h, tdata_t data, tsize_t size) {
    return tsize_t(static_cast<QIODevice*>(h)->write(static_cast<const char*>(data), qint64(size)));
}

// SEEK_SET uses `offset` alone. SEEK_CUR and SEEK_END add it to the current position or to the
// size.
toff_t seekProc(thandle_t h, toff_t offset, int whence) {
    auto* device = static_cast<QIODevice*>(h);
    qint64 to = qint64(offset);
    if (whence == SEEK_CUR) to += device->pos();
    if (whence == SEEK_END) to += device->size();
    // A stream cannot go back; staying in place is all it can do.
    if (device->isSequential()) return to == device->pos() ? toff_t(to) : toff_t(-1);
    return device->seek(to) ? toff_t(to) : toff_t(-1);
}

// Returns success without closing: the device belongs to the caller.
int closeProc(thandle_t) {
    return 0;
}

toff_t sizeProc(thandle_t h) {
    return toff_t(static_cast<QIODevice*>(h)->size());
}

// Returning 0 declines memory mapping, so libtiff stays with the read/write/seek procs.
int mapProc(thandle_t, tdata_t*, toff_t*) {
    return 0;
}

void unmapProc(thandle_t, tdata_t, toff_t) {}

// A horizontal predictor on bytes: each sample less the same sample of the pixel before.
void predict(uchar* row, int pixels, int channels) {
    // The loop runs backwards so that each subtraction uses the untouched previous sample. With 3
    // channels, bytes 10,20,30,12,25,31 become 10,20,30,2,5,1. Differences wrap modulo 256.
    for (int i = pixels * channels - 1; i >= channels; --i)
        row[i] = uchar(row[i] - row[i - channels]);
}

// One strip as a zlib stream, by libdeflate at its fastest level: about twice zlib's speed,
// and tighter.
bool deflateStrip(const uchar* raw, size_t bytes, std::vector<uchar>& out) {
    // Each call allocates its own level-1 compressor, so strips deflated on different threads
    // share no compressor.
    libdeflate_compressor* c = libdeflate_alloc_compressor(1);
    if (!c) return false;
    // The bound gives room for the worst case. On failure `n` is 0 and `out` is emptied.
    out.resize(libdeflate_zlib_compress_bound(c, bytes));
    const size_t n = libdeflate_zlib_compress(c, raw, bytes, out.data(), out.size());
    libdeflate_free_compressor(c);
    out.resize(n);
    return n > 0;
}

} // namespace

// One page's encoding state: settings from `start`, the libtiff handle, the first error seen, and
// a buffer of packed rows waiting to fill whole strips.
struct TiffWriter::State {
    QIODevice& device;
    TIFF* tiff = nullptr;
    TIFFOpenOptions* options = nullptr;
    QString error;
    int width = 0;
    int height = 0;
    int channels = 3;
    int rowsPerStrip = 16;
    int rowsWritten = 0;        // rows of the page deflated and written
    std::vector<uchar> pending; // packed rows not yet making a whole strip
    int pendingRows = 0;

    explicit State(QIODevice& d)
        : device(d) {}
    ~State() {
        if (tiff) TIFFCleanup(tiff);
        if (options) TIFFOpenOptionsFree(options);
    }

    // Keeps only the first libtiff error. Messages longer than 511 characters are cut by
    // `vsnprintf`.
    static int onError(TIFF*, void* user, const char*, const char* format, va_list args) {
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        auto* s = static_cast<State*>(user);
        if (s->error.isEmpty()) s->error = QString::fromLocal8Bit(text);
        return 1;
    }
    // Warnings are dropped.
    static int onWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

    // Records `why` only if no earlier error is held, and returns false so callers can return its
    // result directly.
    bool fail(const QString& why) {
        if (error.isEmpty()) error = why;
        return false;
    }

    // Writes one row as R,G,B (or R,G,B,A) bytes, `width` pixels, from a 32-bit band. With 3
    // channels the alpha byte is left out.
    void pack(const QImage& band, int y, uchar* out) const {
        const auto* in = reinterpret_cast<const QRgb*>(band.constScanLine(y));
        if (channels == 3) {
            for (int x = 0; x < width; ++x) {
                *out++ = uchar(qRed(in[x]));
                *out++ = uchar(qGreen(in[x]));
                *out++ = uchar(qBlue(in[x]));
            }
        } else {
            for (int x = 0; x < width; ++x) {
                *out++ = uchar(qRed(in[x]));
                *out++ = uchar(qGreen(in[x]));
                *out++ = uchar(qBlue(in[x]));
                *out++ = uchar(qAlpha(in[x]));
            }
        }
    }

    // Deflates the whole strips held (all rows when `last`) on every core and writes them in order.
    bool flush(bool last) {
        // With 16 rows per strip and 40 rows pending, a normal flush takes 2 strips (32 rows) and
        // keeps 8. The final flush takes 3, the last of them 8 rows.
        const int rowBytes = width * channels;
        const int strips =
            last ? (pendingRows + rowsPerStrip - 1) / rowsPerStrip : pendingRows / rowsPerStrip;
        if (strips == 0) return true;
        std::vector<std::vector<uchar>> out(static_cast<size_t>(strips));
        std::vector<char> ok(static_cast<size_t>(strips), 1);
        parallelFor(strips, [&](int s) {
            // Only the last strip of a final flush can be short.
            const int rows = std::min(rowsPerStrip, pendingRows - s * rowsPerStrip);
            // The predictor runs in place on `pending`. Those rows are consumed here and are moved
            // out afterwards.
            uchar* raw = pending.data() + size_t(s) * rowsPerStrip * rowBytes;
            for (int r = 0; r < rows; ++r)
                predict(raw + size_t(r) * rowBytes, width, channels);
            // `ok` is a vector<char> rather than vector<bool>, so threads writing neighbouring
            // flags do not share bits.
            ok[size_t(s)] = deflateStrip(raw, size_t(rows) * size_t(rowBytes), out[size_t(s)]);
        });
        for (int s = 0; s < strips; ++s) {
            // A failed deflate is taken to be out of memory.
            if (!ok[size_t(s)]) return fail(QStringLiteral("Not enough memory to encode the page."));
            // The strips are deflated in parallel but written here in page order. `rowsWritten` is
            // a whole number of strips until the short final one, so dividing gives the next
            // strip's number.
            const uint32_t strip = uint32_t(rowsWritten / rowsPerStrip);
            if (TIFFWriteRawStrip(tiff, strip, out[size_t(s)].data(), tmsize_t(out[size_t(s)].size())) < 0)
                return fail(QStringLiteral("the TIFF strip could not be written"));
            rowsWritten += std::min(rowsPerStrip, pendingRows - s * rowsPerStrip);
        }
        // The rows left over move to the buffer's front. In the example above, the 8 rows after
        // the first 32 become rows 0 to 7.
        const int used = std::min(pendingRows, strips * rowsPerStrip);
        std::move(pending.begin() + qsizetype(used) * rowBytes,
                  pending.begin() + qsizetype(pendingRows) * rowBytes, pending.begin());
        pendingRows -= used;
        return true;
    }
};

TiffWriter::TiffWriter(QIODevice& device)
    : state(std::make_unique<State>(device)) {}

TiffWriter::~TiffWriter() = default;

bool TiffWriter::start(int width, int height, bool alpha) {
    State& s = *state;
    // A page with no width or no height is refused before libtiff is opened.
    if (width <= 0 || height <= 0) return s.fail(QStringLiteral("The page has no size."));
    s.width = width;
    s.height = height;
    s.channels = alpha ? 4 : 3;
    const qint64 rowBytes = qint64(width) * s.channels;
    // A 4000 px RGB row is 12000 bytes, and 262144 / 12000 gives 21 rows per strip. A row over 256
    // KiB gives 1 row, and a short page caps the count at its height.
    s.rowsPerStrip = int(std::clamp<qint64>(kStripBytes / rowBytes, 1, height));
    s.options = TIFFOpenOptionsAlloc();
    // Errors from libtiff reach this State through the user pointer, so they land in `error`.
    TIFFOpenOptionsSetErrorHandlerExtR(s.options, &State::onError, &s);
    TIFFOpenOptionsSetWarningHandlerExtR(s.options, &State::onWarning, &s);
    // The device is the client handle that each proc casts back to a QIODevice.
    s.tiff = TIFFClientOpenExt("page", "w", &s.device, readProc, writeProc, seekProc, closeProc, sizeProc,
                               mapProc, unmapProc, s.options);
    if (!s.tiff) return s.fail(QStringLiteral("the TIFF could not be started"));
    TIFF* t = s.tiff;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, s.channels);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    // The compression and predictor tags must describe what `flush` does by hand. The strips are
    // written raw, so libtiff does not compress them again.
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, uint32_t(s.rowsPerStrip));
    if (alpha) {
        const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    // The buffer starts with room for four strips of rows.
    s.pending.resize(size_t(s.rowsPerStrip) * size_t(rowBytes) * 4);
    // Errors raised while the tags were set arrive through `onError`, so they are checked here.
    return s.error.isEmpty();
}

bool TiffWriter::writeRows(const QImage& band) {
    State& s = *state;
    // After `finish`, or after any failure, every further band is refused.
    if (!s.tiff || !s.error.isEmpty()) return false;
    // A band must be 32 bits deep, as wide as the page, and must not run past the page's height.
    if (band.width() != s.width || band.depth() != 32 ||
        s.rowsWritten + s.pendingRows + band.height() > s.height)
        return s.fail(QStringLiteral("a band of the page does not fit it"));
    // Alpha is written unassociated, as readers expect it unless told otherwise.
    const QImage rows = s.channels == 4 && band.format() != QImage::Format_ARGB32
                            ? band.convertToFormat(QImage::Format_ARGB32)
                            : band;
    // A failed conversion yields a null image, which is taken to be out of memory.
    if (rows.isNull()) return s.fail(QStringLiteral("Not enough memory to encode the page."));
    const size_t rowBytes = size_t(s.width) * size_t(s.channels);
    for (int y = 0; y < rows.height(); ++y) {
        // When the buffer is full, whole strips are flushed first. The buffer is doubled only if
        // flushing freed no room.
        if (size_t(s.pendingRows + 1) * rowBytes > s.pending.size()) {
            if (!s.flush(false)) return false;
            if (size_t(s.pendingRows + 1) * rowBytes > s.pending.size())
                s.pending.resize(s.pending.size() * 2);
        }
        s.pack(rows, y, s.pending.data() + size_t(s.pendingRows) * rowBytes);
        ++s.pendingRows;
    }
    // Whole strips go out now; the rest waits for the next band.
    return s.flush(false);
}

bool TiffWriter::finish() {
    State& s = *state;
    if (!s.tiff || !s.error.isEmpty()) return false;
    // The final flush writes the short last strip as well.
    if (!s.flush(true)) return false;
    // A page handed fewer rows than its height fails here.
    if (s.rowsWritten != s.height) return s.fail(QStringLiteral("the page was not written whole"));
    if (!TIFFWriteDirectory(s.tiff)) return s.fail(QStringLiteral("the TIFF directory could not be written"));
    // The handle is cleaned up and nulled, so the destructor does not free it again and any later
    // call is refused.
    TIFFFlush(s.tiff);
    TIFFCleanup(s.tiff);
    s.tiff = nullptr;
    return s.error.isEmpty();
}

QString TiffWriter::errorString() const {
    // Shows a fixed text when no reason was recorded.
    return state->error.isEmpty() ? QStringLiteral("Unknown error") : state->error;
}

bool writeTiff(const QImage& image, QIODevice& device, QString* error) {
    TiffWriter writer(device);
    // Images that are not 32 bits deep are converted to ARGB32 first.
    const QImage page = image.depth() == 32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    // Each step runs only when the one before it succeeded.
    const bool ok = !page.isNull() && writer.start(page.width(), page.height(), page.hasAlphaChannel()) &&
                    writer.writeRows(page) && writer.finish();
    if (!ok && error)
        *error =
            page.isNull() ? QStringLiteral("Not enough memory to encode the page.") : writer.errorString();
    return ok;
}

} // namespace tessaly
