// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/soft_shadow.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tessaly {

QImage softShadowTexture(int w, int h, QRgb color, double ramp, int alphaMax) {
    QImage tex(w, h, QImage::Format_ARGB32_Premultiplied);
    if (tex.isNull()) return tex;
    // Each point's place on the way from the boundary (0) to the centre (1), as a path gradient
    // on a rectangle measures it: the larger of the two normalised distances from the centre.
    std::vector<double> fx(w), fy(h);
    for (int i = 0; i < w; ++i)
        fx[i] = std::abs((i + 0.5) / w - 0.5) * 2.0;
    for (int j = 0; j < h; ++j)
        fy[j] = std::abs((j + 0.5) / h - 0.5) * 2.0;
    for (int j = 0; j < h; ++j) {
        auto* line = reinterpret_cast<QRgb*>(tex.scanLine(j));
        for (int i = 0; i < w; ++i) {
            const double pos = 1.0 - std::max(fx[i], fy[j]);
            const double a = (ramp > 0 && pos < ramp) ? alphaMax * pos / ramp : alphaMax;
            line[i] = qPremultiply(qRgba(qRed(color), qGreen(color), qBlue(color), int(a + 0.5)));
        }
    }
    return tex;
}

namespace {

struct TextureKey {
    int w = 0, h = 0;
    QRgb color = 0;
    double ramp = -1;
    bool operator==(const TextureKey&) const = default;
};

// Cells of a collage mostly share one size: keep the last texture per thread.
const QImage& cachedTexture(const TextureKey& key) {
    thread_local TextureKey lastKey;
    thread_local QImage last;
    if (!(key == lastKey) || last.isNull()) {
        last = softShadowTexture(key.w, key.h, key.color, key.ramp);
        lastKey = key;
    }
    return last;
}

} // namespace

void fillSoftShadow(QPainter& painter, const IntRect& rect, int cornerDiameter, QRgb color, double ramp) {
    const int W = rect.width();
    const int H = rect.height();
    if (W <= 0 || H <= 0) return;

    const QTransform& t = painter.transform();
    const double devX = std::hypot(t.m11(), t.m12());
    const double devY = std::hypot(t.m21(), t.m22());
    // A shadow larger than the device is stretched from a texture no larger than the device:
    // its soft edge is a fifth of its size at most, so it stays smooth.
    const QPaintDevice* device = painter.device();
    const int most = std::clamp(device ? std::max(device->width(), device->height()) : 8192, 64, 8192);
    const int tw = int(std::clamp(std::ceil(W * devX), 1.0, double(most)));
    const int th = int(std::clamp(std::ceil(H * devY), 1.0, double(most)));
    const QImage& tex = cachedTexture({tw, th, color, ramp});
    if (tex.isNull()) return;

    QPainterPath path;
    const double u = cornerDiameter;
    if (u > 0)
        path.addRoundedRect(QRectF(rect.left, rect.top, W, H), u / 2, u / 2);
    else
        path.addRect(QRectF(rect.left, rect.top, W, H));

    QBrush brush(tex);
    QTransform bt;
    bt.translate(rect.left, rect.top);
    bt.scale(double(W) / tw, double(H) / th);
    brush.setTransform(bt);
    painter.fillPath(path, brush);
}

} // namespace tessaly
