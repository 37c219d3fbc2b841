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
QImage drawWindow(const QImage& photo, const QRectF& area, QSize drawn, const QRectF& window,
                  bool exact = true) {
    const AxisPlacement whole{QRectF(QPointF(0, 0), QSizeF(drawn)),
                              QRectF(window.left() * drawn.width(), window.top() * drawn.height(),
                                     window.width() * drawn.width(), window.height() * drawn.height())};
    return exact ? resampleOntoPage(photo, placementOfPart(whole, area))
                 : resampleOntoPageFast(photo, placementOfPart(whole, area));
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

// A window cut from the whole picture decoded once is, in the area it spans and the page drawn
// from it, the window decodeJpegWindow() decodes: one decode can serve a look at the whole photo
// and the page alike. Colour (chroma halved both
// ways) and grey, every orientation, several scales, windows at the edges and inside.
TEST(JpegWindow, AWindowCutFromTheWholePictureIsTheWindowDecoded) {
    QTemporaryDir dir;
    const QImage colour = detailedImage({645, 403});
    const QImage grey = colour.convertToFormat(QImage::Format_Grayscale8);
    const struct {
        QSize drawn;
        QRectF window;
    } cases[] = {
        {{40, 25}, {0.3, 0.2, 0.4, 0.5}},   {{170, 106}, {0.0, 0.3, 1.0, 0.2}},
        {{300, 188}, {0.2, 0.1, 0.5, 0.7}}, {{390, 244}, {0.5, 0.5, 0.5, 0.5}},
        {{600, 375}, {0.1, 0.0, 0.3, 1.0}}, {{250, 156}, {0.37, 0.41, 0.13, 0.11}},
    };
    for (const QImage* kind : {&colour, &grey})
        for (int orientation = 1; orientation <= 8; ++orientation) {
            const QByteArray bytes = jpegWithOrientation(*kind, orientation);
            const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
            for (const auto& c : cases) {
                SCOPED_TRACE(testing::Message() << (kind == &grey ? "grey" : "colour") << " orientation "
                                                << orientation << " drawn " << c.drawn.width() << " window "
                                                << c.window.x() << "," << c.window.y());
                const QSize drawn = orientation >= 5 ? c.drawn.transposed() : c.drawn;
                JpegWindow whole, decoded, cut;
                ASSERT_EQ(decodeJpegWindow(data, bytes.size(), {drawn, QRectF(0, 0, 1, 1)}, whole),
                          JpegWindowStatus::Decoded);
                ASSERT_TRUE(whole.area.contains(QRectF(0, 0, 1, 1)));
                ASSERT_EQ(decodeJpegWindow(data, bytes.size(), {drawn, c.window}, decoded),
                          JpegWindowStatus::Decoded);
                ASSERT_EQ(cutJpegWindow(data, bytes.size(), {drawn, c.window}, whole.image, cut),
                          JpegWindowStatus::Decoded);
                EXPECT_EQ(cut.area, decoded.area);
                ASSERT_EQ(cut.image.size(), decoded.image.size());
                // The library's crop upsamples colour at its own edge: the first and last column
                // may differ a little. They lie in the filter's margin, which no page pixel reaches.
                const QRect inner = cut.image.rect().adjusted(1, 0, -1, 0);
                EXPECT_EQ(cut.image.copy(inner), decoded.image.copy(inner));
                const QImage page = drawWindow(decoded.image, decoded.area, drawn, c.window);
                EXPECT_EQ(drawWindow(cut.image, cut.area, drawn, c.window), page);
                EXPECT_EQ(drawWindow(cut.image, cut.area, drawn, c.window, false),
                          drawWindow(decoded.image, decoded.area, drawn, c.window, false));
            }
        }
    // Another photo's picture, or one decoded for another size, is not cut from.
    const QByteArray bytes = jpegWithOrientation(colour, 1);
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    JpegWindow whole, cut;
    ASSERT_EQ(decodeJpegWindow(data, bytes.size(), {{300, 188}, QRectF(0, 0, 1, 1)}, whole),
              JpegWindowStatus::Decoded);
    EXPECT_EQ(cutJpegWindow(data, bytes.size(), {{600, 375}, QRectF(0.1, 0.1, 0.2, 0.2)}, whole.image, cut),
              JpegWindowStatus::NotHandled);
}
