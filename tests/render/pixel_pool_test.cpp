// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/pixel_pool.h"

#include <gtest/gtest.h>

using namespace tessaly;

// A picture given back is reused for the next one that fits, while pictures still held keep
// their pixels whatever is made and let go around them.
TEST(PixelPool, ReusesFreedMemoryAndKeepsHeldPictures) {
    QImage held = pooledImage(300, 200, QImage::Format_RGB32);
    ASSERT_FALSE(held.isNull());
    held.fill(qRgb(10, 200, 30));
    const uchar* freedAt = nullptr;
    {
        QImage passing = pooledImage(400, 300, QImage::Format_RGB32);
        ASSERT_FALSE(passing.isNull());
        passing.fill(Qt::black);
        freedAt = passing.constBits();
    }
    QImage next = pooledImage(390, 300, QImage::Format_RGB32);
    ASSERT_FALSE(next.isNull());
    EXPECT_EQ(next.constBits(), freedAt);
    EXPECT_NE(next.constBits(), held.constBits());
    next.fill(Qt::white);
    EXPECT_EQ(next.size(), QSize(390, 300));
    for (int y = 0; y < held.height(); y += 37)
        for (int x = 0; x < held.width(); x += 41)
            EXPECT_EQ(held.pixel(x, y), qRgb(10, 200, 30));
    // A copy owns its pixels: the original going back to the pool does not touch it.
    const QImage copy = held.copy();
    held = QImage();
    EXPECT_EQ(copy.pixel(5, 5), qRgb(10, 200, 30));
    EXPECT_TRUE(pooledImage(0, 10, QImage::Format_RGB32).isNull());
}
