// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/random.h"

#include <gtest/gtest.h>

using namespace tessaly;

TEST(Random, FollowsTheLinearCongruentialRule) {
    Random r;
    r.seed(1);
    // The classic sequence of this rule for seed 1.
    EXPECT_EQ(r.next(), 41);
    EXPECT_EQ(r.next(), 18467);
    EXPECT_EQ(r.next(), 6334);
    EXPECT_EQ(r.next(), 26500);

    // Two generators seeded alike must give identical unit() values, each in [0, 1).
    Random a, b;
    a.seed(12345);
    b.seed(12345);
    for (int i = 0; i < 1000; ++i) {
        const double u = a.unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        ASSERT_EQ(u, b.unit());
    }
}
