// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/jpeg_writer.h"

#include "io/jpeg_error.h"

#include <QCoreApplication>
#include <QPainter>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace tessaly {

namespace {

// Each time this many bytes of encoded data are ready, they go to the device in one write (256 <<
// 10 = 262144 bytes).
constexpr size_t kOutputChunk = size_t(256) << 10;

} // namespace

// Holds the compressor with its error and destination managers. `client_data` points back here so
// the static libjpeg callbacks can find the buffer and the device.
struct JpegWriter::State {
    jpeg_compress_struct cinfo{};
    JpegErrorManager err{};
    jpeg_destination_mgr dest{};
    QIODevice* device = nullptr;
    std::vector<JOCTET> buffer;
    int quality = 100;
    bool created = false;
    // Set only once jpeg_start_compress() has returned; writeRows() and finish() refuse to run
    // before then.
    bool started = false;
    // Once set, it stays set: flush() stops touching the device, and writeRows() and finish()
    // return false.
    bool failed = false;
    QString error;

    ~State() {
        if (created) jpeg_destroy_compress(&cinfo);
    }

    // A device that stops taking bytes fails the file; the encoder runs on into the buffer
    // and the caller names the cause.
    void flush(size_t bytes) {
        // Only the first short write records an error, so errorString() names the first cause and
        // not a later one.
        if (!failed && bytes > 0 &&
            device->write(reinterpret_cast<const char*>(buffer.data()), qint64(bytes)) != qint64(bytes)) {
            failed = true;
            error = device->errorString();
        }
    }

    static State* of(j_compress_ptr c) { return static_cast<State*>(c->client_data); }
    // Hands the whole buffer to the library, both at the start and again after each flush.
    static void initDestination(j_compress_ptr c) {
        State* s = of(c);
        s->dest.next_output_byte = s->buffer.data();
        s->dest.free_in_buffer = s->buffer.size();
    }
    // Called by libjpeg when the buffer is full. The whole buffer is flushed whatever
    // `free_in_buffer` says, and TRUE tells the library to go on without suspending.
    static boolean emptyBuffer(j_compress_ptr c) {
        State* s = of(c);
        s->flush(s->buffer.size());
        initDestination(c);
        return TRUE;
    }
    // Called from jpeg_finish_compress(); writes only the filled part, the buffer size minus what
    // is still free.
    static void termDestination(j_compress_ptr c) {
        State* s = of(c);
        s->flush(s->buffer.size() - s->dest.free_in_buffer);
    }

    // Reached through the longjmp. A device error recorded earlier is kept in place of libjpeg's
    // message.
    void fail() {
        failed = true;
        if (error.isEmpty()) {
            char message[JMSG_LENGTH_MAX] = {};
            (*err.pub.format_message)(reinterpret_cast<j_common_ptr>(&cinfo), message);
            error = QString::fromLocal8Bit(message);
        }
    }
};

JpegWriter::JpegWriter(QIODevice& device, int quality)
    : state(std::make_unique<State>()) {
    state->device = &device;
    state->quality = quality;
    // Allocated once and reused for every chunk of the file.
    state->buffer.resize(kOutputChunk);
}

JpegWriter::~JpegWriter() = default;

bool JpegWriter::start(int width, int height) {
    State& s = *state;
    // Checked before libjpeg sees the size, so a page of the wrong size fails with its own
    // readable message rather than a library error.
    if (width <= 0 || height <= 0 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION) {
        s.failed = true;
        s.error =
            QCoreApplication::translate("Export", "A JPEG cannot be %1 x %2 pixels.").arg(width).arg(height);
        return false;
    }
    jpeg_compress_struct& cinfo = s.cinfo;
    cinfo.err = s.err.install();
    // Any libjpeg error in the calls below jumps back here. `created` makes the destructor release
    // the compressor either way.
    if (setjmp(s.err.jump)) {
        s.fail();
        return false;
    }
    jpeg_create_compress(&cinfo);
    s.created = true;
    // Must be set before jpeg_start_compress(), which calls initDestination() through it.
    cinfo.client_data = &s;
    s.dest.init_destination = State::initDestination;
    s.dest.empty_output_buffer = State::emptyBuffer;
    s.dest.term_destination = State::termDestination;
    cinfo.dest = &s.dest;
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN,
                  "Format_RGB32 rows are BGRX bytes on little-endian machines");
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    // Takes its defaults from the input colour space and component count, so those must be set
    // before it.
    jpeg_set_defaults(&cinfo);
    // TRUE limits the quantization tables to baseline values.
    jpeg_set_quality(&cinfo, s.quality, TRUE);
    cinfo.density_unit = 1; // dots per inch, 72 as the page has no physical size
    cinfo.X_density = cinfo.Y_density = 72;
    jpeg_start_compress(&cinfo, TRUE);
    s.started = true;
    return !s.failed;
}

bool JpegWriter::writeRows(const QImage& band) {
    State& s = *state;
    if (!s.started || s.failed) return false;
    // The alpha byte of the ARGB formats is read as the ignored X of BGRX.
    if (band.width() != int(s.cinfo.image_width) ||
        (band.format() != QImage::Format_RGB32 && band.format() != QImage::Format_ARGB32 &&
         band.format() != QImage::Format_ARGB32_Premultiplied)) {
        s.failed = true;
        s.error = QCoreApplication::translate("Export", "A band of the page does not fit the JPEG.");
        return false;
    }
    // The jump set in start() is stale once start() has returned, so each entry point arms the
    // jump again.
    if (setjmp(s.err.jump)) {
        s.fail();
        return false;
    }
    std::vector<JSAMPROW> rows;
    rows.reserve(size_t(band.height()));
    // Rows past the page's height are dropped. With a height of 1000, 900 rows written and a band
    // of 200, only 100 rows are passed on.
    for (int y = 0; y < band.height() && s.cinfo.next_scanline + rows.size() < s.cinfo.image_height; ++y)
        rows.push_back(const_cast<JSAMPROW>(band.constScanLine(y)));
    size_t done = 0;
    // Keeps calling until the library has taken every row.
    while (done < rows.size())
        done += jpeg_write_scanlines(&s.cinfo, rows.data() + done, JDIMENSION(rows.size() - done));
    // A failed device write does not longjmp; it only sets `failed`, which is checked here.
    return !s.failed;
}

bool JpegWriter::finish() {
    State& s = *state;
    if (!s.started || s.failed) return false;
    // A page with fewer rows written than its height is refused rather than finished short.
    if (s.cinfo.next_scanline < s.cinfo.image_height) {
        s.failed = true;
        s.error = QCoreApplication::translate("Export", "The page was not drawn to its end.");
        return false;
    }
    if (setjmp(s.err.jump)) {
        s.fail();
        return false;
    }
    // Writes the remaining data through termDestination().
    jpeg_finish_compress(&s.cinfo);
    return !s.failed;
}

QString JpegWriter::errorString() const {
    return state->error;
}

bool writeJpeg(const QImage& image, QIODevice& device, int quality, QString* error) {
    QImage rows = image;
    // The image is drawn over a white fill, so transparent pixels come out white.
    if (image.hasAlphaChannel()) {
        rows = QImage(image.size(), QImage::Format_RGB32);
        // A null image means the allocation failed, which the check below reports.
        if (!rows.isNull()) {
            rows.fill(Qt::white);
            QPainter p(&rows);
            p.drawImage(0, 0, image);
        }
    } else if (image.format() != QImage::Format_RGB32) {
        rows = image.convertToFormat(QImage::Format_RGB32);
    }
    if (rows.isNull()) {
        if (error) *error = QCoreApplication::translate("Export", "Not enough memory to encode the page.");
        return false;
    }
    JpegWriter writer(device, quality);
    // The whole picture goes in as one band, and the && stops at the first step that fails.
    const bool ok = writer.start(rows.width(), rows.height()) && writer.writeRows(rows) && writer.finish();
    if (!ok && error) *error = writer.errorString();
    return ok;
}

} // namespace tessaly
