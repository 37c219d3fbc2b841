// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/fit_rect.h"

#include <cmath>

namespace tessaly {

// Aspects are width over height: a zero height makes one infinite or NaN and a zero width makes it
// 0, and any of these gives the empty rectangle.
QRect fitRect(int pw, int ph, int bw, int bh) {
    const double boxAspect = double(bw) / bh;
    const double pageAspect = double(pw) / ph;
    if (std::isnan(boxAspect) || std::isnan(pageAspect) || std::isinf(boxAspect) || std::isinf(pageAspect) ||
        pageAspect == 0 || boxAspect == 0)
        return QRect();
    if (boxAspect == pageAspect) return QRect(0, 0, bw, bh);
    // The page is wider than the box, so it takes the full width and is centred vertically: a 200
    // x 100 page in a 100 x 100 box gives g = 50 and rows 25..75.
    if (boxAspect < pageAspect) {
        const int g = int(bw / pageAspect);
        const int top = (bh - g) / 2;
        const int bottom = (bh + g) / 2;
        return QRect(0, top, bw, bottom - top);
    }
    const int g = int(pageAspect * bh);
    const int left = (bw - g) / 2;
    const int right = (bw + g) / 2;
    return QRect(left, 0, right - left, bh);
}

} // namespace tessaly
