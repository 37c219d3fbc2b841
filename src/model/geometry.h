#pragma once

#include <QRect>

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

// Degree/radian conversion uses this value of pi throughout the collage geometry.
inline constexpr double kPi = 3.1415926535;

} // namespace tessaly
