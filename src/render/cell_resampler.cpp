#include "render/cell_resampler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessaly {

namespace {

constexpr double kLobes = 3.0;

double sinc(double x) {
    if (std::abs(x) < 1e-9) return 1.0;
    const double px = M_PI * x;
    return std::sin(px) / px;
}

double lanczos(double x) {
    return std::abs(x) < kLobes ? sinc(x) * sinc(x / kLobes) : 0.0;
}

// The source pixels and weights that make up each output pixel along one axis.
struct Taps {
    std::vector<int> first;     // first source index of output pixel i
    std::vector<int> count;     // how many source pixels
    std::vector<float> weights; // count[i] weights from offset i * stride
    int stride = 0;
};

// Output pixel i (page coordinate start + i + 0.5) maps to source coordinate
// (start + i + 0.5 - origin) / scale; the filter widens by 1 / scale when it reduces.
Taps makeTaps(int outStart, int outCount, double origin, double scale, int sourceSize) {
    Taps t;
    const double widen = std::max(1.0, 1.0 / scale);
    const double support = kLobes * widen;
    t.stride = int(std::ceil(support * 2)) + 2;
    t.first.resize(size_t(outCount));
    t.count.resize(size_t(outCount));
    t.weights.assign(size_t(outCount) * size_t(t.stride), 0.0f);
    for (int i = 0; i < outCount; ++i) {
        const double centre = (outStart + i + 0.5 - origin) / scale; // in source pixel units
        // Source pixels whose centres lie within the support.
        const int lo = int(std::floor(centre - support - 0.5)) + 1;
        const int hi = std::min(int(std::ceil(centre + support - 0.5)) - 1, lo + t.stride - 1);
        double sum = 0.0;
        std::vector<double> w(size_t(hi - lo + 1));
        for (int s = lo; s <= hi; ++s) {
            const double v = lanczos((s + 0.5 - centre) / widen);
            w[size_t(s - lo)] = v;
            sum += v;
        }
        // Pixels beyond the photo's edge repeat the edge: their weights move onto it.
        const int first = std::clamp(lo, 0, sourceSize - 1);
        const int last = std::clamp(hi, 0, sourceSize - 1);
        t.first[size_t(i)] = first;
        t.count[size_t(i)] = last - first + 1;
        float* out = &t.weights[size_t(i) * size_t(t.stride)];
        for (int s = lo; s <= hi; ++s) {
            const int k = std::clamp(s, 0, sourceSize - 1) - first;
            out[k] += float(sum != 0.0 ? w[size_t(s - lo)] / sum : 0.0);
        }
    }
    return t;
}

uchar clampByte(float v) {
    return uchar(std::clamp(int(v + 0.5f), 0, 255));
}

} // namespace

AxisPlacement placementOfPart(const AxisPlacement& whole, const QRectF& area) {
    const QRectF& p = whole.photoOnPage;
    if (area == QRectF(0, 0, 1, 1)) return whole;
    return AxisPlacement{QRectF(p.left() + area.left() * p.width(), p.top() + area.top() * p.height(),
                                area.width() * p.width(), area.height() * p.height()),
                         whole.clip.intersected(p)};
}

QRect AxisPlacement::targetPixels() const {
    const QRectF area = photoOnPage.intersected(clip);
    if (area.isEmpty()) return {};
    const int left = int(std::floor(area.left()));
    const int top = int(std::floor(area.top()));
    const int right = int(std::ceil(area.right()));   // exclusive
    const int bottom = int(std::ceil(area.bottom())); // exclusive
    if (right <= left || bottom <= top) return {};
    return QRect(left, top, right - left, bottom - top);
}

namespace {

// How much of each pixel from `start` on lies within [from, to): 1 inside, less at the edges.
std::vector<float> coverage(int start, int count, double from, double to) {
    std::vector<float> c(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        c[size_t(i)] =
            float(std::clamp(std::min(to, start + i + 1.0) - std::max(from, double(start + i)), 0.0, 1.0));
    return c;
}

} // namespace

QImage resampleOntoPage(const QImage& source, const AxisPlacement& placement) {
    if (source.isNull() || placement.photoOnPage.width() <= 0 || placement.photoOnPage.height() <= 0)
        return {};
    const QRect target = placement.targetPixels();
    if (target.isEmpty()) return {};
    // Pixels the edge of the cell or photo crosses are covered in part, as a painter's
    // anti-aliased edge would cover them.
    const QRectF area = placement.photoOnPage.intersected(placement.clip);
    const std::vector<float> coverX = coverage(target.left(), target.width(), area.left(), area.right());
    const std::vector<float> coverY = coverage(target.top(), target.height(), area.top(), area.bottom());
    const bool partial = coverX.front() < 1 || coverX.back() < 1 || coverY.front() < 1 || coverY.back() < 1;
    const bool alpha = source.hasAlphaChannel() || partial;
    const QImage::Format sourceFormat =
        source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const QImage photo = source.format() == sourceFormat ? source : source.convertToFormat(sourceFormat);
    if (photo.isNull()) return {};
    const QImage::Format format = alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;

    const double scaleX = placement.photoOnPage.width() / photo.width();
    const double scaleY = placement.photoOnPage.height() / photo.height();
    const Taps across =
        makeTaps(target.left(), target.width(), placement.photoOnPage.left(), scaleX, photo.width());
    const Taps down =
        makeTaps(target.top(), target.height(), placement.photoOnPage.top(), scaleY, photo.height());

    // The source rows the vertical pass reads, filtered across first into floats.
    const int rowFirst = down.first.front();
    int rowLast = rowFirst;
    for (int i = 0; i < target.height(); ++i)
        rowLast = std::max(rowLast, down.first[size_t(i)] + down.count[size_t(i)] - 1);
    const int rows = rowLast - rowFirst + 1;
    const int w = target.width();
    std::vector<float> across4(size_t(rows) * size_t(w) * 4);
    for (int r = 0; r < rows; ++r) {
        const uchar* in = photo.constScanLine(rowFirst + r);
        float* out = &across4[size_t(r) * size_t(w) * 4];
        for (int x = 0; x < w; ++x) {
            const float* wt = &across.weights[size_t(x) * size_t(across.stride)];
            const uchar* p = in + size_t(across.first[size_t(x)]) * 4;
            float b = 0, g = 0, rd = 0, a = 0;
            for (int k = 0; k < across.count[size_t(x)]; ++k, p += 4) {
                b += wt[k] * p[0];
                g += wt[k] * p[1];
                rd += wt[k] * p[2];
                a += wt[k] * p[3];
            }
            out[x * 4 + 0] = b;
            out[x * 4 + 1] = g;
            out[x * 4 + 2] = rd;
            out[x * 4 + 3] = a;
        }
    }

    QImage result(target.size(), format);
    if (result.isNull()) return {};
    std::vector<float> line(size_t(w) * 4);
    for (int y = 0; y < target.height(); ++y) {
        std::fill(line.begin(), line.end(), 0.0f);
        const float* wt = &down.weights[size_t(y) * size_t(down.stride)];
        for (int k = 0; k < down.count[size_t(y)]; ++k) {
            const float* in = &across4[size_t(down.first[size_t(y)] - rowFirst + k) * size_t(w) * 4];
            const float f = wt[k];
            for (int i = 0; i < w * 4; ++i)
                line[size_t(i)] += f * in[i];
        }
        uchar* out = result.scanLine(y);
        const bool opaqueSource = !source.hasAlphaChannel();
        for (int x = 0; x < w; ++x) {
            const float cover = coverX[size_t(x)] * coverY[size_t(y)];
            float* p = &line[size_t(x) * 4];
            if (opaqueSource) p[3] = 255.0f;
            if (cover < 1) {
                for (int k = 0; k < 4; ++k)
                    p[k] *= cover;
            }
            const uchar a = alpha ? clampByte(p[3]) : uchar(255);
            // Premultiplied colour never exceeds its alpha.
            out[x * 4 + 0] = std::min(clampByte(p[0]), a);
            out[x * 4 + 1] = std::min(clampByte(p[1]), a);
            out[x * 4 + 2] = std::min(clampByte(p[2]), a);
            out[x * 4 + 3] = a;
        }
    }
    result.setOffset(target.topLeft());
    return result;
}

} // namespace tessaly
