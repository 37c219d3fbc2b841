// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSizeF>

#include <algorithm>

namespace tessaly {

// Integer rectangle with exclusive right and bottom, as content areas and repaint areas are kept.
struct IntRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    QRect toQRect() const { return QRect(left, top, right - left, bottom - top); }
    bool operator==(const IntRect&) const = default;
};

// Integer box stored as position and size (source and picture rectangles of a cell).
struct IntBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool operator==(const IntBox&) const = default;
};

// After a proportional rescale: a box grows at most to the window's size (or stays as large as
// it was) and its centre stays on the page. A rescale from a much smaller area would otherwise
// fling boxes off the page and, repeated, blow them up without bound.
inline void keepOnPage(float& x, float& y, float& w, float& h, QSizeF old, QSizeF client) {
    w = std::min(w, float(std::max(old.width(), client.width())));
    h = std::min(h, float(std::max(old.height(), client.height())));
    x = std::clamp(x, -w / 2, float(client.width()) - w / 2);
    y = std::clamp(y, -h / 2, float(client.height()) - h / 2);
}

// Degree/radian conversion uses this value of pi throughout the collage geometry.
inline constexpr double kPi = 3.1415926535;

} // namespace tessaly
