// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "io/image_io.h"
#include "io/thumbnail.h"
#include "support/photo_kinds_fixtures.h"
#include "support/test_photos.h"

#include <QPainter>

#include <array>
#include <cmath>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Pairs the decoded picture with the upright size the decoder reported before decoding, so a test
// can tell a preview's size from the photo's own.
struct Decoded {
    QImage image;
    QSize upright;
};

// The upright size is read before the minimum size is set, so it is always the photo's own size.
// Only the decoded image depends on minSize, which lets a small request be met by an embedded
// preview.
Decoded decode(const QString& path, QSize minSize) {
    PhotoDecoder d(path);
    Decoded out;
    out.upright = d.uprightSize();
    d.setMinimumSize(minSize);
    out.image = d.decode();
    return out;
}

// Samples the centre of each quadrant in the order top-left, top-right, bottom-left, bottom-right.
// For 640 x 360 that is (160, 90), (480, 90), (160, 270) and (480, 270). Because the points are
// fractions of the size, images of different sizes can be compared.
std::array<QColor, 4> quadrantColours(const QImage& image) {
    const int w = image.width(), h = image.height();
    return {image.pixelColor(w / 4, h / 4), image.pixelColor(3 * w / 4, h / 4),
            image.pixelColor(w / 4, 3 * h / 4), image.pixelColor(3 * w / 4, 3 * h / 4)};
}

void expectQuadrants(const QImage& got, const std::array<QColor, 4>& want, int tolerance,
                     const QString& what) {
    // Each quadrant is checked on its own, so a cropped or shifted result shows which corner went
    // wrong.
    const auto have = quadrantColours(got);
    for (int q = 0; q < 4; ++q)
        EXPECT_TRUE(near(have[q].rgba(), want[q], tolerance))
            << qPrintable(what) << " quadrant " << q << ": " << qPrintable(have[q].name()) << " for "
            << qPrintable(want[q].name());
}

} // namespace

// A phone's or camera's preview of another shape than the photo: letterboxed with flat bars
// it stands in, cut to the photo; otherwise (some other picture) the photo itself is decoded.
TEST(EmbeddedPreview, APreviewOfAnotherShapeIsCutToThePhotoOrPassedOver) {
    QTemporaryDir dir;
    const QImage photo = quadrantImage(QSize(640, 360));
    const auto colours = quadrantColours(photo);
    // Fits the photo into the box with its aspect kept and centres it on black. For side 320 the
    // box is 320 x 240, the photo shrinks to 320 x 180 and is drawn at y 30, which leaves 30-row
    // bars above and below.
    const auto letterboxed = [&](QSize box) {
        QImage out(box, QImage::Format_RGB32);
        out.fill(Qt::black);
        const QImage small = photo.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter(&out).drawImage((box.width() - small.width()) / 2, (box.height() - small.height()) / 2,
                                 small);
        return out;
    };
    struct Case {
        const char* what;
        QImage preview;
        QSize shown; // the preview's picture that stands in; empty: the photo is decoded
    };
    // A flat grey sensor picture for the DNG cases. Any quadrant colours found in the result can
    // then only have come from the preview.
    const QImage grey = [] {
        QImage g(640, 360, QImage::Format_RGB32);
        g.fill(QColor(128, 128, 128));
        return g;
    }();
    for (const bool heic : {true, false}) {
        // HEIC previews are 320 wide and DNG previews 160. The photo itself is 640 wide, so either
        // width shows the preview was used.
        const int side = heic ? 320 : 160;
        // Pillarboxed at side 320: the box is 320 x 160, the picture is lround(160 * 16 / 9) = 284
        // wide, and 282 is expected with a tolerance of 2.
        const std::vector<Case> cases{
            {"same shape", photo.scaled(side, side * 9 / 16), QSize(side, side * 9 / 16)},
            {"letterboxed", letterboxed(QSize(side, side * 3 / 4)), QSize(side, side * 9 / 16 - 2)},
            {"pillarboxed", letterboxed(QSize(side, side / 2)),
             QSize(int(std::lround(side / 2 * 16.0 / 9)) - 2, side / 2)},
            {"another shape, no bars", quadrantImage(QSize(side, side * 3 / 4)), QSize()},
        };
        for (const Case& c : cases) {
            const QString what = QStringLiteral("%1 %2").arg(heic ? "HEIC" : "DNG", c.what);
            const QString path = dir.filePath(what + (heic ? ".heic" : ".dng"));
            // The HEIC holds the real photo as its main image, while the DNG holds only grey
            // sensor data at orientation 1.
            ASSERT_TRUE(heic ? writeHeic(path, photo, c.preview) : writeDng(path, grey, 1, c.preview))
                << qPrintable(what);
            // At 95 x 54 even a 160-wide preview covers the size drawn.
            const Decoded small = decode(path, QSize(95, 54));
            ASSERT_FALSE(small.image.isNull()) << qPrintable(what);
            EXPECT_EQ(small.upright, QSize(640, 360)) << qPrintable(what);
            // An empty expected size means the preview was passed over, so the photo is decoded
            // whole.
            if (c.shown.isEmpty()) {
                EXPECT_EQ(small.image.size(), QSize(640, 360)) << qPrintable(what);
                continue;
            }
            EXPECT_NEAR(small.image.width(), c.shown.width(), 2) << qPrintable(what);
            EXPECT_NEAR(small.image.height(), c.shown.height(), 2) << qPrintable(what);
            expectQuadrants(small.image, colours, 24, what);
            // No bar is left at the edges.
            for (const QPoint at : {QPoint(0, 0), QPoint(small.image.width() - 1, small.image.height() - 1)})
                EXPECT_GT(qGray(small.image.pixel(at)), 24) << qPrintable(what);
            // The library's thumbnail comes from the same preview.
            const ThumbnailSource thumb = decodeThumbnailSource(path, kThumbnailSide);
            EXPECT_EQ(thumb.photoSize, QSize(640, 360)) << qPrintable(what);
            // The width can stay within side only if the thumbnail came from the preview, since
            // the photo is 640 wide.
            EXPECT_LE(thumb.image.width(), side) << qPrintable(what);
        }
    }
}
