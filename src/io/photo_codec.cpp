// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/photo_codec.h"

namespace tessaly {

// Halves while both dimensions still reach `need` after the next halving (integer division). For
// example, full 4000×3000, need 900×700, max 8: 1/2 gives 2000×1500 and 1/4 gives 1000×750, but
// 1/8 gives 500×375, too small, so the result is 4.
int coveringDenominator(QSize full, QSize need, int maxDenominator) {
    if (!need.isValid() || need.isEmpty() || !full.isValid()) return 1;
    int denom = 1;
    while (denom * 2 <= maxDenominator && full.width() / (denom * 2) >= need.width() &&
           full.height() / (denom * 2) >= need.height())
        denom *= 2;
    return denom;
}

} // namespace tessaly
