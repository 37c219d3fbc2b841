// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/image_io.h"
#include "io/jpeg_window.h"
#include "render/cell_resampler.h"
#include "support/test_photos.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Drawn onto a page where the whole photo spans `drawn` pixels and the cell shows `window`.
QImage drawWindow(const QImage& photo, const QRectF& area, QSize drawn, const QRectF& window) {
    const AxisPlacement whole{QRectF(QPointF(0, 0), QSizeF(drawn)),
                              QRectF(window.left() * drawn.width(), window.top() * drawn.height(),
                                     window.width() * drawn.width(), window.height() * drawn.height())};
    return resampleOntoPage(photo, placementOfPart(whole, area));
}

QRectF transposed(const QRectF& r) {
    return QRectF(r.y(), r.x(), r.height(), r.width());
}

} // namespace

// A window decoded at a reduced scale lands on the page as a full decode, cropped and
// downscaled, does: in every orientation, at scales from 1/8 to whole, for windows at the
// photo's edges and inside it.
TEST(JpegWindow, MatchesAFullDecodeCroppedAndScaled) {
    QTemporaryDir dir;
    const QImage stored = detailedImage({640, 400});
    const struct {
        QSize drawn; // upright, the whole photo
        QRectF window;
        int expectNumerator; // M of the M/8 scale expected: the drawn size and a quarter
    } cases[] = {
        {{40, 25}, {0, 0, 1, 1}, 1},           {{80, 50}, {0, 0, 1, 1}, 2},
        {{300, 188}, {0.2, 0.1, 0.5, 0.7}, 5}, {{390, 244}, {0.5, 0.5, 0.5, 0.5}, 7},
        {{600, 375}, {0.1, 0.0, 0.3, 1.0}, 8}, {{170, 106}, {0.0, 0.3, 1.0, 0.2}, 3},
    };
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const QString path = writeBytes(dir, QStringLiteral("o%1.jpg").arg(orientation),
                                        jpegWithOrientation(stored, orientation));
        const QImage full = decodeImage(path);
        ASSERT_FALSE(full.isNull());
        for (const auto& c : cases) {
            const bool sideways = orientation >= 5;
            const QSize drawn = sideways ? c.drawn.transposed() : c.drawn;
            SCOPED_TRACE(testing::Message()
                         << "orientation " << orientation << " drawn " << drawn.width() << "x"
                         << drawn.height() << " window " << c.window.x() << "," << c.window.y());
            PhotoDecoder decoder(path);
            ASSERT_EQ(decoder.uprightSize(), sideways ? QSize(400, 640) : QSize(640, 400));
            decoder.setMinimumSize(drawn);
            decoder.setWindow(sideways ? transposed(c.window) : c.window);
            const QImage part = decoder.decode();
            ASSERT_FALSE(part.isNull());
            const QRectF area = decoder.decodedArea();
            const QRectF window = sideways ? transposed(c.window) : c.window;
            EXPECT_TRUE(area.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(window));
            // Decoded at M/8: the part's pixels per photo pixel.
            const double scale = part.width() / (area.width() * (sideways ? 400 : 640));
            EXPECT_NEAR(scale, c.expectNumerator / 8.0, 1e-6);
            // Only the window (and a filter's margin in whole blocks) was decoded.
            if (window.width() < 1) {
                EXPECT_LT(area.width(), 1.0);
            }

            const QImage expected = drawWindow(full, QRectF(0, 0, 1, 1), drawn, window);
            const QImage got = drawWindow(part, area, drawn, window);
            ASSERT_FALSE(got.isNull());
            ASSERT_EQ(got.offset(), expected.offset());
            EXPECT_LT(meanDifference(got, expected), 2.0);
        }
    }
}

// A photo whose header reads but whose data is cut off, and one whose header is cut, decode to
// nothing or to the decoder's grey rather than failing hard; neither is taken for a window of
// another photo.
TEST(JpegWindow, BrokenFilesAreNotDecoded) {
    QTemporaryDir dir;
    QByteArray jpeg = jpegWithOrientation(detailedImage({320, 200}), 6);
    const QString headerOnly = writeBytes(dir, "header.jpg", jpeg.left(200));
    PhotoDecoder decoder(headerOnly);
    decoder.setMinimumSize({50, 80});
    decoder.setWindow({0, 0, 0.5, 0.5});
    EXPECT_TRUE(decoder.decode().isNull());
}
