// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "io/exif_preview.h"
#include "io/image_io.h"
#include "io/jpeg_thumbnail.h"
#include "io/thumbnail.h"
#include "support/test_photos.h"

#include <QPainter>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// A preview as cameras letterbox it: the photo fitted into `box`, bars of `bar` around it.
QImage letterboxed(QSize photo, QSize box, QColor bar) {
    // The photo's size is used only for its aspect. Fitting 1200 x 800 into 160 x 120 gives 160 x
    // 106, drawn at y 7 over bars 7 and 7 rows high.
    QImage out(box, QImage::Format_RGB32);
    out.fill(bar);
    const QSize fitted = photo.scaled(box, Qt::KeepAspectRatio);
    QPainter p(&out);
    p.drawImage(QPoint((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2),
                quadrantImage(fitted));
    return out;
}

// Every pixel varies with the formula, so the rows around the picture are not flat. The 160 x 106
// picture drawn at y 15 leaves 15 noisy rows above it and 15 below.
QImage noisy(QSize size) {
    QImage out(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            out.setPixel(x, y, qRgb((x * 37 + y * 91) % 256, (x * 13) % 256, (y * 57) % 256));
    QPainter p(&out);
    p.drawImage(QPoint(0, 15), quadrantImage({160, 106}));
    return out;
}

// The colours at the centres of the four quadrants agree with the photo's own.
void expectSameQuadrants(const QImage& got, const QImage& photo) {
    for (const QPointF f :
         {QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.25, 0.75), QPointF(0.75, 0.75)}) {
        // Both images are sampled at the same fractions of their sizes. This makes a preview
        // comparable with the full decode at any scale.
        const QRgb a = got.pixel(int(f.x() * got.width()), int(f.y() * got.height()));
        const QRgb b = photo.pixel(int(f.x() * photo.width()), int(f.y() * photo.height()));
        // The tolerance of 40 allows for JPEG loss in both the preview and the photo.
        EXPECT_TRUE(near(a, QColor(b), 40)) << f.x() << "," << f.y();
    }
}

} // namespace

TEST(ExifPreview, ACameraPreviewStandsInForTheDecodeOnlyWhenItShowsTheWholePhotoLargeEnough) {
    const QSize stored(1200, 800);
    struct Case {
        const char* name;
        int orientation;
        QImage preview;
        QSize expected; // upright; invalid: the photo is decoded instead (1/8 scale)
    };
    // Orientations 6 and 8 swap width and height, so a 160 x 105 letterboxed preview comes out as
    // 105 x 160 under orientation 8.
    const Case cases[] = {
        {"same shape", 1, quadrantImage({240, 160}), {240, 160}},
        {"turned by EXIF", 6, quadrantImage({240, 160}), {160, 240}},
        {"letterboxed, black bars cut off", 1, letterboxed(stored, {160, 120}, Qt::black), {160, 105}},
        {"letterboxed, grey bars cut off",
         8,
         letterboxed(stored, {160, 120}, QColor(60, 60, 60)),
         {105, 160}},
        {"too small for the box", 1, quadrantImage({90, 60}), {}},
        {"another shape without bars", 1, quadrantImage({160, 160}), {}},
        {"bars that are not flat", 1, noisy({160, 136}), {}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The main picture is always the 1200 x 800 quadrant photo; only the EXIF preview and the
        // orientation change between cases.
        const QString path = writeBytes(dir, QString("%1.jpg").arg(c.name),
                                        jpegWithExifPreview(quadrantImage(stored), c.orientation, c.preview));
        const QImage photo = decodeImage(path);
        ThumbnailSource source;
        // The status is Decoded in every case, whether the preview stood in or the photo was
        // decoded.
        ASSERT_EQ(decodeJpegThumbnail(path, kThumbnailSide, source), JpegThumbnailStatus::Decoded);
        EXPECT_EQ(source.photoSize, photo.size());
        // The fallback decodes at 1/8 scale, so 1200 x 800 becomes 150 x 100, swapped for
        // orientations 5 to 8.
        const QSize decoded = c.orientation >= 5 ? QSize(100, 150) : QSize(150, 100);
        EXPECT_EQ(source.image.size(), c.expected.isValid() ? c.expected : decoded);
        // The quadrants must match the photo in both paths, so a preview that is cropped wrongly
        // fails here.
        expectSameQuadrants(source.image, photo);
    }
}

TEST(ExifPreview, DamagedBlocksGiveNoPreview) {
    // Only the 6-byte header, with no TIFF data after it.
    const QByteArray good = QByteArray("Exif\0\0", 6);
    // Offsets past the block, a length past it, an IFD chain pointing outside: never a read
    // beyond the segment.
    auto block = [](quint32 ifd1, quint32 offset, quint32 length) {
        // The TIFF data is built by counting bytes: 10, then 4 for ifd1, 10, 4 for offset, 8, 4
        // for length, 4 for the chain end. That places the 4 trailing bytes at offset 44, and 14
        // is where the second IFD begins.
        QByteArray t("MM\x00\x2A\x00\x00\x00\x08\x00\x00", 10);
        auto put32 = [&](quint32 v) {
            for (int s = 24; s >= 0; s -= 8)
                t.append(char((v >> s) & 0xFF));
        };
        put32(ifd1);
        t.append("\x00\x02\x02\x01\x00\x04\x00\x00\x00\x01", 10);
        put32(offset);
        t.append("\x02\x02\x00\x04\x00\x00\x00\x01", 8);
        put32(length);
        put32(0);
        t.append("\xFF\xD8\xFF\xD9", 4);
        return QByteArray("Exif\0\0", 6) + t;
    };
    // Offset 44 with length 4 ends exactly at the end of the block, so those bytes come back.
    EXPECT_EQ(exifPreviewBytes(block(14, 44, 4)), QByteArray("\xFF\xD8\xFF\xD9", 4));
    // A length of 5 reaches one byte past the end.
    EXPECT_TRUE(exifPreviewBytes(block(14, 44, 5)).isEmpty());
    EXPECT_TRUE(exifPreviewBytes(block(14, 0xFFFFFFF0u, 4)).isEmpty());
    EXPECT_TRUE(exifPreviewBytes(block(0xFFFFFFF0u, 44, 4)).isEmpty());
    // This slice lies within the block but starts one byte into the picture, and it is still
    // refused.
    EXPECT_TRUE(exifPreviewBytes(block(14, 45, 3)).isEmpty());
    EXPECT_TRUE(exifPreviewBytes(good).isEmpty());
    // The 4 bytes that exifPreviewBytes accepts still give no usable preview for a 1200 x 800
    // photo at 95 x 63.
    EXPECT_TRUE(usableExifPreview(block(14, 44, 4), {1200, 800}, {95, 63}).isNull());
}
