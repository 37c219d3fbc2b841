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

namespace {

// The rows and columns of the picture decoded at M/8 that a window needs, as stored.
struct WindowPlan {
    int m = 8;
    int orientation = 1;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0; // output pixels, the filter's margin included
    int align = 1;                      // the library starts a crop on a multiple of this
    double unitX = 1, unitY = 1;        // output pixels per photo
};

// Sets the scale on `cinfo` (its header read) and works out what the window needs.
WindowPlan planWindow(jpeg_decompress_struct& cinfo, const JpegWindowRequest& request) {
    WindowPlan p;
    const int w = int(cinfo.image_width), h = int(cinfo.image_height);
    p.orientation = jpegOrientation(cinfo);
    const QSize need = p.orientation >= 5 ? request.drawnSize.transposed() : request.drawnSize;
    p.m = jpegScaleNumerator(QSize(w, h), need);
    cinfo.scale_num = unsigned(p.m);
    cinfo.scale_denom = 8;
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_calc_output_dimensions(&cinfo);
    const int ow = int(cinfo.output_width), oh = int(cinfo.output_height);
    // The window as stored, in output pixels, widened by the reach of a resampling filter
    // (three lobes of the reduction from the decoded size to the drawn size, and a little more).
    const QRectF window = uprightToStored(request.window.intersected(QRectF(0, 0, 1, 1)), p.orientation);
    const double reduction =
        std::max(double(ow) / std::max(need.width(), 1), double(oh) / std::max(need.height(), 1));
    const int margin = int(std::ceil(3 * std::max(1.0, reduction))) + 2;
    p.unitX = double(w) * p.m / 8;
    p.unitY = double(h) * p.m / 8;
    p.x0 = std::clamp(int(std::floor(window.left() * p.unitX)) - margin, 0, ow - 1);
    p.x1 = std::clamp(int(std::ceil(window.right() * p.unitX)) + margin, p.x0 + 1, ow);
    p.y0 = std::clamp(int(std::floor(window.top() * p.unitY)) - margin, 0, oh - 1);
    p.y1 = std::clamp(int(std::ceil(window.bottom() * p.unitY)) + margin, p.y0 + 1, oh);
    // As jpeg_crop_scanline() widens a crop to whole blocks of the widest-sampled component.
    p.align = cinfo.num_components == 1 ? p.m : p.m * cinfo.max_h_samp_factor;
    return p;
}

// The part of the upright photo a window decoded from (cropX, y0) to (cropX + width, y1) spans.
QRectF spannedArea(const WindowPlan& p, int cropX, int width) {
    // Output pixel i spans photo pixels [i * 8 / m, (i + 1) * 8 / m): the span is exact.
    const QRectF stored(QPointF(cropX / p.unitX, p.y0 / p.unitY),
                        QPointF((cropX + width) / p.unitX, p.y1 / p.unitY));
    return storedToUpright(stored, p.orientation);
}

} // namespace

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
    if (int(cinfo.image_width) <= 0 || int(cinfo.image_height) <= 0) return JpegWindowStatus::Failed;
    const WindowPlan plan = planWindow(cinfo, request);
    const int ow = int(cinfo.output_width);
    const int x0 = plan.x0, x1 = plan.x1, y0 = plan.y0, y1 = plan.y1;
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
    out.image = uprightByOrientation(image, plan.orientation);
    if (out.image.format() != QImage::Format_RGB32)
        out.image = out.image.convertToFormat(QImage::Format_RGB32);
    out.area = spannedArea(plan, int(cropX), outW);
    return JpegWindowStatus::Decoded;
}

JpegWindowStatus cutJpegWindow(const uchar* data, qint64 size, const JpegWindowRequest& request,
                               const QImage& whole, JpegWindow& out) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return JpegWindowStatus::NotHandled;
    if (!request.drawnSize.isValid() || request.drawnSize.isEmpty()) return JpegWindowStatus::NotHandled;
    auto d = std::make_unique<Decode>();
    jpeg_decompress_struct& cinfo = d->cinfo;
    cinfo.err = d->err.install();
    if (setjmp(d->err.jump)) return JpegWindowStatus::Failed;
    jpeg_create_decompress(&cinfo);
    d->created = true;
    readJpegHeader(cinfo, data, size);
    if (!isPlainColourJpeg(cinfo)) return JpegWindowStatus::NotHandled;
    if (int(cinfo.image_width) <= 0 || int(cinfo.image_height) <= 0) return JpegWindowStatus::Failed;
    const WindowPlan plan = planWindow(cinfo, request);
    const int ow = int(cinfo.output_width), oh = int(cinfo.output_height);
    const QSize stored = plan.orientation >= 5 ? whole.size().transposed() : whole.size();
    if (stored != QSize(ow, oh)) return JpegWindowStatus::NotHandled; // not this photo's whole picture
    int cropX = 0, width = ow;
    if (plan.x0 > 0 || plan.x1 < ow) {
        cropX = plan.x0 / plan.align * plan.align;
        width = plan.x1 - cropX;
    }
    // The same pixels, found in the upright picture.
    const QRectF part = storedToUpright(
        QRectF(double(cropX) / ow, double(plan.y0) / oh, double(width) / ow, double(plan.y1 - plan.y0) / oh),
        plan.orientation);
    const QRect pixels(qRound(part.x() * whole.width()), qRound(part.y() * whole.height()),
                       qRound(part.width() * whole.width()), qRound(part.height() * whole.height()));
    if (whole.format() != QImage::Format_RGB32 || !whole.rect().contains(pixels))
        return JpegWindowStatus::NotHandled;
    // A view of those pixels, not a copy: the part is drawn at once, while `whole` lives.
    out.image = QImage(whole.constScanLine(pixels.y()) + pixels.x() * 4, pixels.width(), pixels.height(),
                       whole.bytesPerLine(), QImage::Format_RGB32);
    out.area = spannedArea(plan, cropX, width);
    return JpegWindowStatus::Decoded;
}

} // namespace tessaly
