// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/fit_rect.h"

#include <gtest/gtest.h>

using namespace tessaly;

TEST(FitRect, LetterBoxesThePage) {
    // Arguments are the page size, then the area. Here 2480 x 3508 in 960 x 576 is height-bound:
    // width 2480 * 576/3508 = 407.2 → 407, and x = (960 - 407)/2 → 276.
    EXPECT_EQ(fitRect(2480, 3508, 960, 576), QRect(276, 0, 683 - 276, 576));
    EXPECT_EQ(fitRect(1600, 900, 1600, 900), QRect(0, 0, 1600, 900));
    // This one is width-bound, so it is 100 high, with y = (400 - 100)/2 = 150. Below it, an empty
    // page or empty area gives a null rectangle.
    EXPECT_EQ(fitRect(2000, 500, 400, 400), QRect(0, 150, 400, 100));
    EXPECT_EQ(fitRect(0, 0, 400, 400), QRect());
    EXPECT_EQ(fitRect(100, 100, 0, 0), QRect());
}
