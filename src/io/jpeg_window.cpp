// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/jpeg_window.h"

#include "io/color_profile.h"
#include "io/jpeg_error.h"
#include "io/jpeg_header.h"
#include "io/jpeg_thumbnail.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tessaly {

namespace {

// Everything the decode owns lives on the heap, so that a longjmp out of libjpeg leaves
// nothing half-built on the stack and the destructor releases it all.
struct Decode {
    jpeg_decompress_struct cinfo{};
    JpegErrorManager err{};
    bool created = false;
    QImage image;
    QByteArray icc;
    ~Decode() {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
};

int scaledSide(int side, int m) {
    return int((qint64(side) * m + 7) / 8);
}

} // namespace

int jpegScaleNumerator(QSize stored, QSize need) {
    // A scaled IDCT aliases a little at its block edges; decoding a quarter above the drawn size
    // leaves the resampler's filter room to take that out (about 4 dB nearer an ideal render,
    // for next to no time).
    need = QSize(int(std::ceil(need.width() * 1.25)), int(std::ceil(need.height() * 1.25)));
    for (int m = 1; m <= 8; ++m)
        if (scaledSide(stored.width(), m) >= need.width() && scaledSide(stored.height(), m) >= need.height())
            return m;
    return 8;
}

QRectF uprightToStored(const QRectF& u, int orientation) {
    const double x0 = u.left(), x1 = u.right(), y0 = u.top(), y1 = u.bottom();
    switch (orientation) {
    case 2:
        return QRectF(QPointF(1 - x1, y0), QPointF(1 - x0, y1));
    case 3:
        return QRectF(QPointF(1 - x1, 1 - y1), QPointF(1 - x0, 1 - y0));
    case 4:
        return QRectF(QPointF(x0, 1 - y1), QPointF(x1, 1 - y0));
    case 5:
        return QRectF(QPointF(y0, x0), QPointF(y1, x1));
    case 6:
        return QRectF(QPointF(y0, 1 - x1), QPointF(y1, 1 - x0));
    case 7:
        return QRectF(QPointF(1 - y1, 1 - x1), QPointF(1 - y0, 1 - x0));
    case 8:
        return QRectF(QPointF(1 - y1, x0), QPointF(1 - y0, x1));
    default:
        return u;
    }
}

QRectF storedToUpright(const QRectF& s, int orientation) {
    // Every orientation undoes itself but the two quarter turns, which undo each other.
    return uprightToStored(s, orientation == 6 ? 8 : orientation == 8 ? 6 : orientation);
}

JpegWindowStatus decodeJpegWindow(const uchar* data, qint64 size, const JpegWindowRequest& request,
                                  JpegWindow& out) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return JpegWindowStatus::NotHandled;
    if (!request.drawnSize.isValid() || request.drawnSize.isEmpty()) return JpegWindowStatus::NotHandled;
    auto d = std::make_unique<Decode>();
    jpeg_decompress_struct& cinfo = d->cinfo;
    cinfo.err = d->err.install();
    if (setjmp(d->err.jump)) return JpegWindowStatus::Failed;
    jpeg_create_decompress(&cinfo);
    d->created = true;
    if (request.memoryLimit > 0) cinfo.mem->max_memory_to_use = long(request.memoryLimit);
    readJpegHeader(cinfo, data, size);
    if (!isPlainColourJpeg(cinfo)) return JpegWindowStatus::NotHandled;
    const bool gray = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    const int w = int(cinfo.image_width), h = int(cinfo.image_height);
    if (w <= 0 || h <= 0) return JpegWindowStatus::Failed;

    const int orientation = jpegOrientation(cinfo);
    const bool sideways = orientation >= 5;
    const QSize need = sideways ? request.drawnSize.transposed() : request.drawnSize;
    const int m = jpegScaleNumerator(QSize(w, h), need);
    cinfo.scale_num = unsigned(m);
    cinfo.scale_denom = 8;
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_calc_output_dimensions(&cinfo);
    const int ow = int(cinfo.output_width), oh = int(cinfo.output_height);

    // The window as stored, in output pixels, widened by the reach of a resampling filter
    // (three lobes of the reduction from the decoded size to the drawn size, and a little more).
    const QRectF window = uprightToStored(request.window.intersected(QRectF(0, 0, 1, 1)), orientation);
    const double reduction =
        std::max(double(ow) / std::max(need.width(), 1), double(oh) / std::max(need.height(), 1));
    const int margin = int(std::ceil(3 * std::max(1.0, reduction))) + 2;
    const double unitX = double(w) * m / 8, unitY = double(h) * m / 8; // output pixels per photo
    const int x0 = std::clamp(int(std::floor(window.left() * unitX)) - margin, 0, ow - 1);
    const int x1 = std::clamp(int(std::ceil(window.right() * unitX)) + margin, x0 + 1, ow);
    const int y0 = std::clamp(int(std::floor(window.top() * unitY)) - margin, 0, oh - 1);
    const int y1 = std::clamp(int(std::ceil(window.bottom() * unitY)) + margin, y0 + 1, oh);

    jpeg_start_decompress(&cinfo);
    // Columns: the library widens the crop to whole blocks on the left and says where it fell.
    JDIMENSION cropX = JDIMENSION(x0), cropW = JDIMENSION(x1 - x0);
    if (x0 > 0 || x1 < ow) jpeg_crop_scanline(&cinfo, &cropX, &cropW);
    const int outW = int(cinfo.output_width);
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "BGRX bytes are Format_RGB32 on little-endian machines");
    d->image = request.scratch ? request.scratch->image(outW, y1 - y0, QImage::Format_RGB32)
                               : QImage(outW, y1 - y0, QImage::Format_RGB32);
    if (d->image.isNull()) return JpegWindowStatus::Failed;
    if (y0 > 0 && int(jpeg_skip_scanlines(&cinfo, JDIMENSION(y0))) != y0) return JpegWindowStatus::Failed;
    while (int(cinfo.output_scanline) < y1) {
        JSAMPROW row = d->image.scanLine(int(cinfo.output_scanline) - y0);
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) return JpegWindowStatus::Failed;
    }
    JOCTET* icc = nullptr;
    unsigned int iccLength = 0;
    if (!gray && jpeg_read_icc_profile(&cinfo, &icc, &iccLength)) {
        d->icc = QByteArray(reinterpret_cast<const char*>(icc), int(iccLength));
        free(icc);
    }
    // The rows below the window are never decoded.
    jpeg_abort_decompress(&cinfo);
    // A cut-off photo is not shown half grey: its cell stays blank, with a warning.
    if (d->err.dataEnded) return JpegWindowStatus::Failed;

    QImage image = std::move(d->image);
    convertToSrgb(image, d->icc);
    // Output pixel i spans photo pixels [i * 8 / m, (i + 1) * 8 / m): the span is exact.
    const QRectF stored(QPointF(int(cropX) / unitX, y0 / unitY),
                        QPointF((int(cropX) + outW) / unitX, y1 / unitY));
    out.image = uprightByOrientation(image, orientation);
    if (out.image.format() != QImage::Format_RGB32)
        out.image = out.image.convertToFormat(QImage::Format_RGB32);
    out.area = storedToUpright(stored, orientation);
    return JpegWindowStatus::Decoded;
}

} // namespace tessaly
