// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/jpeg_thumbnail.h"

#include "io/color_profile.h"
#include "io/exif_preview.h"
#include "io/jpeg_error.h"
#include "io/jpeg_header.h"
#include "model/fit_rect.h"

#include <QFile>
#include <QTransform>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <memory>

namespace tessaly {

namespace {

// A thumbnail decode may hold a progressive file's coefficients (2 bytes each) and no more.
constexpr size_t kThumbnailDecodeLimitBytes = size_t(384) << 20;

// Everything the decode owns lives here, on the heap, so that a longjmp out of libjpeg leaves
// nothing half-assigned on the stack and the destructor releases it all.
struct Decode {
    jpeg_decompress_struct cinfo{};
    JpegErrorManager err{};
    QFile file;
    bool created = false;
    QImage image;
    QByteArray icc;
    ~Decode() {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
};

quint16 read16(const uchar* p, bool le) {
    return le ? quint16(p[0] | p[1] << 8) : quint16(p[0] << 8 | p[1]);
}

quint32 read32(const uchar* p, bool le) {
    return le ? quint32(p[0] | p[1] << 8 | p[2] << 16 | quint32(p[3]) << 24)
              : quint32(quint32(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
}

// Position in zig-zag order of each coefficient (row-major index in its 8 x 8 block).
const std::array<int, 64>& zigzagPosition() {
    static const std::array<int, 64> table = [] {
        std::array<int, 64> t{};
        int n = 0;
        for (int d = 0; d < 15; ++d)
            for (int i = 0; i <= d; ++i) {
                const int row = d % 2 ? i : d - i;
                const int col = d - row;
                if (row < 8 && col < 8) t[size_t(row * 8 + col)] = n++;
            }
        return t;
    }();
    return table;
}

// True once every coefficient that the scaled output reads is whole: a component decoded to
// k x k pixels per block needs only its top-left k x k coefficients. At 1/8 that is the DC alone
// for the brightness; the half-size colour channels take 2 x 2 from each block.
bool neededCoefficientsComplete(const jpeg_decompress_struct& cinfo) {
    for (int c = 0; c < cinfo.num_components; ++c) {
        const int k = std::clamp(int(cinfo.comp_info[c].DCT_scaled_size), 1, 8);
        for (int row = 0; row < k; ++row)
            for (int col = 0; col < k; ++col)
                if (cinfo.coef_bits[c][zigzagPosition()[size_t(row * 8 + col)]] != 0) return false;
    }
    return true;
}

int ceilDiv(int a, int b) {
    return (a + b - 1) / b;
}

} // namespace

int exifOrientation(const QByteArray& app1) {
    if (app1.size() < 14 || !app1.startsWith(QByteArrayLiteral("Exif\0\0"))) return 1;
    const auto* tiff = reinterpret_cast<const uchar*>(app1.constData()) + 6;
    const qsizetype size = app1.size() - 6;
    const bool le = tiff[0] == 'I' && tiff[1] == 'I';
    if (!le && !(tiff[0] == 'M' && tiff[1] == 'M')) return 1;
    const quint32 ifd = read32(tiff + 4, le);
    if (quint64(ifd) + 2 > quint64(size)) return 1; // an offset near 4 GB must not wrap
    const int entries = read16(tiff + ifd, le);
    for (int i = 0; i < entries; ++i) {
        const quint64 at = quint64(ifd) + 2 + quint64(i) * 12;
        if (at + 12 > quint64(size)) return 1;
        if (read16(tiff + at, le) == 0x0112) {
            const int value = read16(tiff + at + 8, le);
            return value >= 1 && value <= 8 ? value : 1;
        }
    }
    return 1;
}

// The orientation as camera files give it, turned upright the way Qt's own reader does.
QImage uprightByOrientation(const QImage& image, int orientation) {
    switch (orientation) {
    case 2:
        return image.mirrored(true, false);
    case 3:
        return image.mirrored(true, true);
    case 4:
        return image.mirrored(false, true);
    case 5:
        return image.mirrored(false, true).transformed(QTransform().rotate(90));
    case 6:
        return image.transformed(QTransform().rotate(90));
    case 7:
        return image.mirrored(true, false).transformed(QTransform().rotate(90));
    case 8:
        return image.transformed(QTransform().rotate(270));
    default:
        return image;
    }
}

JpegThumbnailStatus decodeJpegThumbnail(const QString& path, int box, ThumbnailSource& out) {
    auto d = std::make_unique<Decode>();
    d->file.setFileName(path);
    if (!d->file.open(QIODevice::ReadOnly)) return JpegThumbnailStatus::Failed;
    const qint64 size = d->file.size();
    if (size < 4) return JpegThumbnailStatus::Failed;
    // Mapped, not read: the scans a thumbnail skips are never even loaded from the disk.
    const uchar* data = d->file.map(0, size);
    if (!data) return JpegThumbnailStatus::NotHandled;
    if (data[0] != 0xFF || data[1] != 0xD8) return JpegThumbnailStatus::NotHandled;

    jpeg_decompress_struct& cinfo = d->cinfo;
    cinfo.err = d->err.install();
    if (setjmp(d->err.jump)) return JpegThumbnailStatus::Failed;
    jpeg_create_decompress(&cinfo);
    d->created = true;
    cinfo.mem->max_memory_to_use = long(kThumbnailDecodeLimitBytes);
    readJpegHeader(cinfo, data, size);
    if (!isPlainColourJpeg(cinfo)) return JpegThumbnailStatus::NotHandled;
    const bool gray = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    const int w = int(cinfo.image_width), h = int(cinfo.image_height);
    if (w <= 0 || h <= 0) return JpegThumbnailStatus::Failed;

    const int orientation = jpegOrientation(cinfo);
    const bool sideways = orientation >= 5;
    const QSize upright = sideways ? QSize(h, w) : QSize(w, h);

    // The smallest scale whose picture still covers the photo fitted into the box.
    QSize need = fitRect(upright.width(), upright.height(), box, box).size().boundedTo(upright);
    if (sideways) need.transpose();
    // A camera's own preview that shows the whole photo large enough spares the decode.
    for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next) {
        if (m->marker != JPEG_APP0 + 1) continue;
        QImage preview = usableExifPreview(
            QByteArray::fromRawData(reinterpret_cast<const char*>(m->data), int(m->data_length)), QSize(w, h),
            need);
        if (preview.isNull()) continue;
        JOCTET* icc = nullptr;
        unsigned int iccLength = 0;
        if (!gray && jpeg_read_icc_profile(&cinfo, &icc, &iccLength)) {
            d->icc = QByteArray(reinterpret_cast<const char*>(icc), int(iccLength));
            free(icc);
        }
        if (gray) preview = preview.convertToFormat(QImage::Format_Grayscale8);
        convertToSrgb(preview, d->icc);
        out.image = uprightByOrientation(preview, orientation);
        out.photoSize = upright;
        return JpegThumbnailStatus::Decoded;
    }
    int denom = 1;
    for (int s : {8, 4, 2})
        if (ceilDiv(w, s) >= need.width() && ceilDiv(h, s) >= need.height()) {
            denom = s;
            break;
        }
    cinfo.scale_num = 1;
    cinfo.scale_denom = unsigned(denom);
    cinfo.out_color_space = gray ? JCS_GRAYSCALE : JCS_EXT_BGRX;
    const bool earlyStop = denom == 8 && cinfo.progressive_mode;
    if (earlyStop) {
        cinfo.buffered_image = TRUE;
        cinfo.do_block_smoothing = FALSE;
    }
    jpeg_calc_output_dimensions(&cinfo);
    const qint64 outBytes = qint64(cinfo.output_width) * cinfo.output_height * 4;
    if (outBytes > qint64(kThumbnailDecodeLimitBytes)) return JpegThumbnailStatus::Failed;
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "BGRX bytes are Format_RGB32 on little-endian machines");
    d->image = QImage(int(cinfo.output_width), int(cinfo.output_height),
                      gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (d->image.isNull()) return JpegThumbnailStatus::Failed;

    jpeg_start_decompress(&cinfo);
    if (earlyStop) {
        // Read scans until the coefficients the 1/8 picture uses are whole; the scans after
        // them (the brightness's fine detail, most of the file) would not change one pixel.
        for (;;) {
            const int r = jpeg_consume_input(&cinfo);
            if (r == JPEG_REACHED_EOI || r == JPEG_SUSPENDED) break;
            if (r == JPEG_SCAN_COMPLETED && neededCoefficientsComplete(cinfo)) break;
        }
        jpeg_start_output(&cinfo, cinfo.input_scan_number);
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = d->image.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    if (earlyStop) jpeg_finish_output(&cinfo);

    JOCTET* icc = nullptr;
    unsigned int iccLength = 0;
    if (!gray && jpeg_read_icc_profile(&cinfo, &icc, &iccLength)) {
        d->icc = QByteArray(reinterpret_cast<const char*>(icc), int(iccLength));
        free(icc);
    }
    // The rest of the file is not needed.
    jpeg_abort_decompress(&cinfo);

    QImage image = std::move(d->image);
    convertToSrgb(image, d->icc);
    out.image = uprightByOrientation(image, orientation);
    out.photoSize = upright;
    return JpegThumbnailStatus::Decoded;
}

} // namespace tessaly
