// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/cell_resampler.h"

#include "io/large_allocation.h"
#include "render/pixel_pool.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
    // Never wider than the photo: a photo squeezed to a sliver of a pixel averages all of it,
    // and the tap count stays small whatever the scale.
    const double widen = std::clamp(1.0 / scale, 1.0, std::max(1.0, double(sourceSize)));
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

// The filtered rows of the first pass are held whole: for a photo squeezed flat (a page of
// 30000 x 2) that is every row of the photo times the page's width. Beyond this many bytes the
// photo is first reduced, area-averaged, to a few rows or columns per page pixel.
constexpr qint64 kMostIntermediateBytes = 64LL * 1024 * 1024;
constexpr double kRowsKeptPerPixel = 4.0;

QImage reducedForSqueeze(const QImage& photo, const AxisPlacement& placement, const QRect& target) {
    const qint64 intermediate = qint64(photo.height()) * target.width() * 16;
    if (intermediate <= kMostIntermediateBytes) return photo;
    const auto kept = [](int size, double onPage) {
        return int(std::clamp(std::ceil(onPage * kRowsKeptPerPixel), 1.0, double(size)));
    };
    const int w = kept(photo.width(), placement.photoOnPage.width());
    const int h = kept(photo.height(), placement.photoOnPage.height());
    if (w == photo.width() && h == photo.height()) return photo;
    return photo.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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

QImage resampleOntoPage(const QImage& original, const AxisPlacement& placement) {
    if (original.isNull() || placement.photoOnPage.width() <= 0 || placement.photoOnPage.height() <= 0)
        return {};
    const QRect target = placement.targetPixels();
    if (target.isEmpty()) return {};
    const QImage source = reducedForSqueeze(original, placement, target);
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

#ifdef __SSE2__
namespace {

// Weights in 14-bit fixed point, two taps to a 32-bit word (low: the first), so that one
// multiply-add takes two source pixels. Every output pixel gets an even number of taps starting
// where both pixels of the last pair still lie in the source.
struct FixedTaps {
    std::vector<int> first;
    std::vector<int> pairs;
    std::vector<int32_t> weights; // `stride` words per output pixel
    int stride = 0;
};

FixedTaps toFixed(const Taps& t, int sourceSize) {
    FixedTaps f;
    const size_t n = t.first.size();
    f.stride = (t.stride + 2) / 2;
    f.first.resize(n);
    f.pairs.resize(n);
    f.weights.assign(n * size_t(f.stride), 0);
    std::vector<int> w(size_t(f.stride) * 2);
    for (size_t i = 0; i < n; ++i) {
        const int count = t.count[i];
        int first = t.first[i];
        const int padded = (count + 1) / 2 * 2;
        // Pad on the left when padding on the right would leave the source.
        const int shift = first + padded > sourceSize ? first + padded - sourceSize : 0;
        first -= shift;
        std::fill(w.begin(), w.end(), 0);
        int sum = 0, largest = shift;
        for (int k = 0; k < count; ++k) {
            const float v = t.weights[i * size_t(t.stride) + size_t(k)];
            w[size_t(k + shift)] = int(std::lround(v * 16384.0f));
            sum += w[size_t(k + shift)];
            if (std::abs(w[size_t(k + shift)]) > std::abs(w[size_t(largest)])) largest = k + shift;
        }
        w[size_t(largest)] += 16384 - sum; // the weights sum to one exactly: flat stays flat
        f.first[i] = first;
        f.pairs[i] = padded / 2;
        for (int p = 0; p < padded / 2; ++p)
            f.weights[i * size_t(f.stride) + size_t(p)] =
                int32_t(uint32_t(uint16_t(int16_t(w[size_t(2 * p)]))) | uint32_t(w[size_t(2 * p + 1)]) << 16);
    }
    return f;
}

// An opaque photo resampled in fixed point: across into 16-bit rows (6 fraction bits), then
// down, two taps per multiply-add. Rows of `target` (page pixels) into `result` (RGB32).
void resampleOpaqueFixed(const QImage& photo, const FixedTaps& across, const FixedTaps& down,
                         QImage& result) {
    const int w = result.width();
    const int rowFirst = down.first.front();
    int rowLast = rowFirst;
    for (size_t i = 0; i < down.first.size(); ++i)
        rowLast = std::max(rowLast, down.first[i] + 2 * down.pairs[i] - 1);
    const int rows = rowLast - rowFirst + 1;
    const size_t rowShorts = (size_t(w) * 4 + 7) / 8 * 8;
    // The rows between the passes reuse this thread's memory from photo to photo (fresh pages
    // cost the kernel more than the pass itself); an outsize one is not kept. Every row is
    // written in full below.
    thread_local GrowingBuffer kept;
    GrowingBuffer outsize;
    const size_t interShorts = size_t(rows) * rowShorts;
    constexpr size_t kKeptShorts = size_t(32) << 20;
    auto* const inter = static_cast<int16_t*>(
        (interShorts <= kKeptShorts ? kept : outsize).reserve(interShorts * sizeof(int16_t)));
    if (!inter) throw std::bad_alloc();
    const __m128i zero = _mm_setzero_si128();
    const __m128i roundAcross = _mm_set1_epi32(1 << 7);
    for (int r = 0; r < rows; ++r) {
        const uchar* in = photo.constScanLine(rowFirst + r);
        int16_t* out = &inter[size_t(r) * rowShorts];
        for (int x = 0; x < w; ++x) {
            const int32_t* wt = &across.weights[size_t(x) * size_t(across.stride)];
            const uchar* p = in + size_t(across.first[size_t(x)]) * 4;
            __m128i acc = roundAcross;
            for (int k = 0; k < across.pairs[size_t(x)]; ++k, p += 8) {
                int32_t a, b;
                std::memcpy(&a, p, 4);
                std::memcpy(&b, p + 4, 4);
                // b0 b1 g0 g1 r0 r1 a0 a1 as 16-bit lanes, against w0 w1 in every pair.
                const __m128i pix =
                    _mm_unpacklo_epi8(_mm_unpacklo_epi8(_mm_cvtsi32_si128(a), _mm_cvtsi32_si128(b)), zero);
                acc = _mm_add_epi32(acc, _mm_madd_epi16(pix, _mm_set1_epi32(wt[k])));
            }
            acc = _mm_srai_epi32(acc, 8);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + size_t(x) * 4), _mm_packs_epi32(acc, acc));
        }
        std::fill(out + size_t(w) * 4, out + rowShorts, int16_t(0));
    }
    // A vector of the bare SIMD type would drop its alignment attributes.
    struct Lane {
        __m128i v;
    };
    std::vector<Lane> acc(rowShorts / 4);
    const __m128i roundDown = _mm_set1_epi32(1 << 19);
    for (int y = 0; y < result.height(); ++y) {
        std::fill(acc.begin(), acc.end(), Lane{roundDown});
        const int32_t* wt = &down.weights[size_t(y) * size_t(down.stride)];
        for (int k = 0; k < down.pairs[size_t(y)]; ++k) {
            const int r0 = down.first[size_t(y)] - rowFirst + 2 * k;
            const auto* a = reinterpret_cast<const __m128i*>(&inter[size_t(r0) * rowShorts]);
            const auto* b = reinterpret_cast<const __m128i*>(&inter[size_t(r0 + 1) * rowShorts]);
            const __m128i f = _mm_set1_epi32(wt[k]);
            for (size_t i = 0; i < rowShorts / 8; ++i) {
                const __m128i va = _mm_loadu_si128(a + i), vb = _mm_loadu_si128(b + i);
                acc[2 * i].v = _mm_add_epi32(acc[2 * i].v, _mm_madd_epi16(_mm_unpacklo_epi16(va, vb), f));
                acc[2 * i + 1].v =
                    _mm_add_epi32(acc[2 * i + 1].v, _mm_madd_epi16(_mm_unpackhi_epi16(va, vb), f));
            }
        }
        // Saturating packs clamp to 0..255; the alpha lane is made opaque.
        auto* out = reinterpret_cast<uint32_t*>(result.scanLine(y));
        const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
        for (int x = 0; x + 4 <= w; x += 4) {
            const __m128i lo = _mm_packs_epi32(_mm_srai_epi32(acc[size_t(x)].v, 20),
                                               _mm_srai_epi32(acc[size_t(x) + 1].v, 20));
            const __m128i hi = _mm_packs_epi32(_mm_srai_epi32(acc[size_t(x) + 2].v, 20),
                                               _mm_srai_epi32(acc[size_t(x) + 3].v, 20));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                             _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
        }
        for (int x = w / 4 * 4; x < w; ++x) {
            const __m128i v = _mm_srai_epi32(acc[size_t(x)].v, 20);
            const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(v, v), zero);
            out[x] = uint32_t(_mm_cvtsi128_si32(packed)) | 0xFF000000u;
        }
    }
}

} // namespace
#endif

QImage resampleOntoPageFast(const QImage& original, const AxisPlacement& placement) {
#ifdef __SSE2__
    if (original.isNull() || original.hasAlphaChannel() || original.width() < 2 || original.height() < 2 ||
        placement.photoOnPage.width() <= 0 || placement.photoOnPage.height() <= 0)
        return resampleOntoPage(original, placement);
    const QRect target = placement.targetPixels();
    if (target.isEmpty()) return {};
    const QImage source = reducedForSqueeze(original, placement, target);
    const QImage photo =
        source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    if (photo.isNull()) return {};
    const double scaleX = placement.photoOnPage.width() / photo.width();
    const double scaleY = placement.photoOnPage.height() / photo.height();
    const Taps acrossTaps =
        makeTaps(target.left(), target.width(), placement.photoOnPage.left(), scaleX, photo.width());
    const Taps downTaps =
        makeTaps(target.top(), target.height(), placement.photoOnPage.top(), scaleY, photo.height());
    // Taps padded to pairs need a source wider than the filter.
    if (acrossTaps.stride + 1 >= photo.width() || downTaps.stride + 1 >= photo.height())
        return resampleOntoPage(source, placement);
    const FixedTaps across = toFixed(acrossTaps, photo.width());
    const FixedTaps down = toFixed(downTaps, photo.height());
    QImage result = pooledImage(target.width(), target.height(), QImage::Format_RGB32);
    if (result.isNull()) return {};
    resampleOpaqueFixed(photo, across, down, result);
    // Pixels the edge crosses are as transparent as they are uncovered.
    const QRectF area = placement.photoOnPage.intersected(placement.clip);
    const std::vector<float> coverX = coverage(target.left(), target.width(), area.left(), area.right());
    const std::vector<float> coverY = coverage(target.top(), target.height(), area.top(), area.bottom());
    if (coverX.front() < 1 || coverX.back() < 1 || coverY.front() < 1 || coverY.back() < 1) {
        result.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
        const auto fade = [&](int x, int y) {
            const float c = coverX[size_t(x)] * coverY[size_t(y)];
            if (c >= 1) return;
            QRgb& p = reinterpret_cast<QRgb*>(result.scanLine(y))[x];
            const auto scale = [c](int v) { return int(v * c + 0.5f); };
            p = qRgba(scale(qRed(p)), scale(qGreen(p)), scale(qBlue(p)), scale(255));
        };
        for (int x = 0; x < result.width(); ++x) {
            fade(x, 0);
            if (result.height() > 1) fade(x, result.height() - 1);
        }
        for (int y = 1; y + 1 < result.height(); ++y) {
            fade(0, y);
            if (result.width() > 1) fade(result.width() - 1, y);
        }
    }
    result.setOffset(target.topLeft());
    return result;
#else
    return resampleOntoPage(source, placement);
#endif
}

} // namespace tessaly
