// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "render/band_pipeline.h"

#include <atomic>
#include <vector>

using namespace tessaly;

namespace {

// Keeps the first byte of every row it is given; fails on the band numbered `failAt`.
class RecordingEncoder : public BandEncoder {
public:
    explicit RecordingEncoder(int failOn = -1)
        : failAt(failOn) {}
    bool start(int, int, bool) override { return true; }
    bool writeRows(const QImage& band) override {
        if (bands++ == failAt) return false;
        for (int y = 0; y < band.height(); ++y)
            rows.push_back(band.constScanLine(y)[0]);
        return true;
    }
    bool finish() override { return true; }
    QString errorString() const override { return QStringLiteral("disk full"); }

    std::vector<int> rows;
    std::atomic<int> bands = 0;
    int failAt;
};

// Draws `count` bands of `height` rows (the last `lastRows` tall), each row numbered in its
// blue byte, through the pipeline; returns whether all were encoded.
bool drawBands(BandPipeline& pipeline, int count, int height, int lastRows) {
    for (int b = 0; b < count; ++b) {
        QImage* band = pipeline.nextBuffer();
        if (!band) return false;
        for (int y = 0; y < height; ++y)
            band->scanLine(y)[0] = uchar(b * height + y);
        pipeline.submit(b == count - 1 ? lastRows : height);
    }
    return pipeline.drain();
}

} // namespace

TEST(BandPipeline, EveryRowReachesTheEncoderOnceAndInOrder) {
    for (const int lastRows : {4, 1}) {
        RecordingEncoder encoder;
        BandPipeline pipeline(encoder, QImage(8, 4, QImage::Format_RGB32));
        ASSERT_TRUE(pipeline.ready());
        ASSERT_TRUE(drawBands(pipeline, 30, 4, lastRows));
        ASSERT_EQ(encoder.rows.size(), size_t(29 * 4 + lastRows));
        for (size_t i = 0; i < encoder.rows.size(); ++i)
            EXPECT_EQ(encoder.rows[i], int(i)) << "row " << i;
    }
}

TEST(BandPipeline, AFailedEncodeStopsTheDrawingAndIsReported) {
    RecordingEncoder encoder(3);
    BandPipeline pipeline(encoder, QImage(8, 4, QImage::Format_RGB32));
    EXPECT_FALSE(drawBands(pipeline, 30, 4, 4));
    EXPECT_FALSE(pipeline.drain());
    EXPECT_EQ(encoder.rows.size(), size_t(3 * 4));
    // No band after the failed one is encoded, and nothing hangs.
    EXPECT_LE(encoder.bands.load(), 4);
}

TEST(BandPipeline, CancellingWithBandsHandedOverEndsWithoutWaitingForThem) {
    RecordingEncoder encoder;
    {
        BandPipeline pipeline(encoder, QImage(8, 4, QImage::Format_RGB32));
        for (int b = 0; b < 2; ++b) {
            ASSERT_NE(pipeline.nextBuffer(), nullptr);
            pipeline.submit(4);
        }
    }
    EXPECT_LE(encoder.rows.size(), size_t(8));
}
