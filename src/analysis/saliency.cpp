// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/saliency.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace tessaly {

namespace {

// The map is worked out on a thumbnail: a subject is large by nature, detail finer than this
// only adds noise and time.
constexpr int kMapSide = 64;

// Row-major grid of floats indexed y·w+x, with no bounds check: callers keep x and y in range.
struct Plane {
    int w = 0, h = 0;
    std::vector<float> v;
    float& at(int x, int y) { return v[size_t(y) * w + x]; }
    float at(int x, int y) const { return v[size_t(y) * w + x]; }
};

// 3×3 mean that averages only neighbours inside the plane, so a corner divides by 4 and an edge
// cell by 6, and borders do not darken.
Plane blurred(const Plane& p) {
    Plane out = p;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            float sum = 0;
            int n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int xx = x + dx, yy = y + dy;
                    if (xx < 0 || yy < 0 || xx >= p.w || yy >= p.h) continue;
                    sum += p.at(xx, yy);
                    ++n;
                }
            out.at(x, y) = sum / n;
        }
    return out;
}

// Scales the largest value to 1. A plane whose values are all zero is left as it is.
void normalise(Plane& p) {
    const float top = *std::max_element(p.v.begin(), p.v.end());
    if (top > 0)
        for (float& f : p.v)
            f /= top;
}

} // namespace

QRectF interestRegion(const QImage& photo) {
    if (photo.isNull() || photo.width() < 2 || photo.height() < 2) return {};
    // Fits within 64×64 keeping the aspect, so 400×300 becomes 64×48. A very thin photo can fall
    // below 2 pixels on one side and is rejected two lines down.
    const QImage small = photo.scaled(kMapSide, kMapSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    const int w = std::max(2, small.width()), h = std::max(2, small.height());
    if (small.width() < 2 || small.height() < 2) return {};
    // Brightness and two opponent colour axes, roughly as the eye separates them.
    Plane lum{w, h, std::vector<float>(size_t(w) * h)}, ra = lum, yb = lum;
    double mean[3] = {0, 0, 0};
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(small.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const float r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            lum.at(x, y) = 0.299f * r + 0.587f * g + 0.114f * b;
            ra.at(x, y) = r - g;
            yb.at(x, y) = (r + g) / 2 - b;
            mean[0] += lum.at(x, y);
            mean[1] += ra.at(x, y);
            mean[2] += yb.at(x, y);
        }
    }
    for (double& m : mean)
        m /= double(w) * h;

    // distinct is each cell's colour distance from the photo's mean. detail is the luminance
    // gradient from central differences, with the image edges clamped.
    Plane distinct = lum, detail = lum;
    double spread = 0, edges = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dl = lum.at(x, y) - mean[0], da = ra.at(x, y) - mean[1], db = yb.at(x, y) - mean[2];
            distinct.at(x, y) = float(std::sqrt(dl * dl + da * da + db * db));
            const float gx = lum.at(std::min(x + 1, w - 1), y) - lum.at(std::max(x - 1, 0), y);
            const float gy = lum.at(x, std::min(y + 1, h - 1)) - lum.at(x, std::max(y - 1, 0));
            detail.at(x, y) = std::sqrt(gx * gx + gy * gy);
            spread += distinct.at(x, y);
            edges += detail.at(x, y);
        }
    // A flat photo (a sky, a wall, a colour) has no subject: its crop stays centred.
    const double cells = double(w) * h;
    // In 0–255 units, both the mean distinctness and the mean gradient must be low for the photo
    // to count as flat. One busy measure alone keeps the analysis going.
    if (spread / cells < 8 && edges / cells < 4) return {};

    distinct = blurred(distinct);
    // Detail is blurred twice so that thin edges spread into regions comparable with the colour
    // map.
    detail = blurred(blurred(detail));
    normalise(distinct);
    normalise(detail);
    Plane map = lum;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // cx and cy run from -1 to 1. The weight is 1 at the middle, 0.75 at the midpoint of a
            // side, and 0.5 at a corner.
            const double cx = (x + 0.5) / w * 2 - 1, cy = (y + 0.5) / h * 2 - 1;
            const double centre = 1 - 0.25 * (cx * cx + cy * cy);
            map.at(x, y) = float((distinct.at(x, y) + detail.at(x, y)) * centre);
        }
    // The region is the weighted spread of what stands out above the photo's average.
    const double average = std::accumulate(map.v.begin(), map.v.end(), 0.0) / cells;
    double sum = 0, sx = 0, sy = 0, sxx = 0, syy = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Only cells above the map's average count, so a background of middling values does
            // not pull the region toward the middle.
            const double wgt = std::max(0.0, map.at(x, y) - average);
            const double px = (x + 0.5) / w, py = (y + 0.5) / h;
            sum += wgt;
            sx += wgt * px;
            sy += wgt * py;
            sxx += wgt * px * px;
            syy += wgt * py * py;
        }
    // The sum is zero when no cell rises above the average, for example when every cell of the map
    // is equal.
    if (sum <= 0) return {};
    const double mx = sx / sum, my = sy / sum;
    const double dx = std::sqrt(std::max(0.0, sxx / sum - mx * mx));
    const double dy = std::sqrt(std::max(0.0, syy / sum - my * my));
    // The region spans the weighted mean ±1.5 standard deviations. With mx 0.5 and dx 0.1 it runs
    // from 0.35 to 0.65, then it is clipped to the photo.
    const QRectF region(QPointF(mx - 1.5 * dx, my - 1.5 * dy), QPointF(mx + 1.5 * dx, my + 1.5 * dy));
    return region.intersected(QRectF(0, 0, 1, 1));
}

} // namespace tessaly
