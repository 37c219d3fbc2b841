// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/image_io.h"
#include "model/cell.h"
#include "render/cell_pictures.h"
#include "support/test_photos.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <cmath>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

// Each case pairs a photo size with the working-copy size it should get. The first is checked
// through workingCopySize alone and then through a real file loaded into a cell. The cell's own
// size plays no part in the result.
TEST(WorkingCopy, LongerSideIsCappedAt600) {
    struct Case {
        QSize photo, working;
    };
    // 4000 x 3000 scales by 600/4000 = 0.15 to 600 x 450. 601 x 100 gives 100 * 600/601 = 99.83,
    // and 99 is expected, so the short side is truncated rather than rounded. 100 x 50 stays as it
    // is: photos smaller than the cap are never enlarged.
    const Case cases[] = {{{4000, 3000}, {600, 450}},
                          {{3000, 4000}, {450, 600}},
                          {{600, 600}, {600, 600}},
                          {{601, 100}, {600, 99}},
                          {{100, 50}, {100, 50}}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        EXPECT_EQ(workingCopySize(c.photo), c.working) << c.photo.width() << "x" << c.photo.height();
        const QString path =
            writeSolidPhoto(dir, QStringLiteral("p%1x%2.png").arg(c.photo.width()).arg(c.photo.height()),
                            c.photo, Qt::darkCyan);
        Cell cell = gridCell(0, 0, 94, 93);
        ASSERT_TRUE(setCellPhoto(cell, path, CellDrawContext{}));
        // The cell records the working copy's size in imageWidth and imageHeight, not the photo's.
        EXPECT_EQ(QSize(cell.imageWidth, cell.imageHeight), c.working);
        EXPECT_EQ(cell.image.size(), c.working);
    }
}

// The decoder may scale a JPEG while decoding it. The test requires that result to stay within a
// mean difference of 2 of a full decode that is then smooth-scaled to the same 600 x 450.
TEST(WorkingCopy, JpegScaledDecodeMatchesAFullDecodeScaledDown) {
    QTemporaryDir dir;
    const QString path = dir.filePath("big.jpg");
    ASSERT_TRUE(QImageWriter(path).write(detailedImage({4000, 3000})));
    const QImage working = loadWorkingCopy(path);
    ASSERT_EQ(working.size(), QSize(600, 450));
    const QImage reference =
        decodeImage(path).scaled(600, 450, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(meanDifference(working, reference), 2.0);
}

TEST(WorkingCopy, ExifOrientationIsApplied) {
    QTemporaryDir dir;
    // Stored landscape, tagged "rotate 90° clockwise to view".
    const QString path = writeBytes(dir, "rotated.jpg", jpegWithOrientation(quadrantImage({800, 400}), 6));
    // With auto-transform off, the reader reports the stored landscape size, 800 x 400. This
    // proves the portrait sizes below come from applying the orientation tag.
    QImageReader raw(path);
    raw.setAutoTransform(false);
    ASSERT_EQ(raw.size(), QSize(800, 400));

    // The upright size swaps width and height: 800 x 400 becomes 400 x 800.
    EXPECT_EQ(uprightImageSize(path), QSize(400, 800));
    const QImage w = loadWorkingCopy(path);
    // 400 x 800 upright, with its longer side capped at 600, gives 300 x 600.
    ASSERT_EQ(w.size(), QSize(300, 600));
    // Turned clockwise, the stored bottom-left (blue) quadrant is now at the top-left.
    EXPECT_TRUE(near(w.pixel(40, 40), Qt::blue)) << std::hex << w.pixel(40, 40);
    EXPECT_TRUE(near(w.pixel(260, 40), Qt::red));
    // The full-size decode stands upright too, also when the decoder scales.
    EXPECT_EQ(decodeImage(path).size(), QSize(400, 800));
    // Asking for at least 100 x 200 in the upright orientation yields exactly 100 x 200 here.
    const QImage scaled = decodeImageAtLeast(path, QSize(100, 200));
    EXPECT_EQ(scaled.size(), QSize(100, 200));
}

// Each unreadable file must make setCellPhoto fail while the cell keeps the path and its
// rectangle. The cell is then drawn as a blank grey cell.
TEST(WorkingCopy, BadFilesLeaveABlankCell) {
    QTemporaryDir dir;
    QByteArray goodJpeg;
    {
        QBuffer b(&goodJpeg);
        b.open(QIODevice::WriteOnly);
        QImageWriter(&b, "jpeg").write(detailedImage({300, 200}));
    }
    // A PNG whose header claims 60000 x 60000 pixels: over the decoding allocation limit.
    QByteArray hugePng;
    {
        QBuffer b(&hugePng);
        b.open(QIODevice::WriteOnly);
        // A valid 1 x 1 PNG is written first, and its header is then patched in place.
        QImageWriter(&b, "png").write(QImage(1, 1, QImage::Format_RGB32));
    }
    // Writes v as four big-endian bytes starting at offset at.
    auto be32 = [](QByteArray& a, int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            a[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
    };
    // In a PNG, the 8-byte signature and the IHDR chunk's length and type fields take 16 bytes. So
    // width sits at offset 16 and height at offset 20.
    be32(hugePng, 16, 60000);
    be32(hugePng, 20, 60000);

    // There are five failures: an empty file, text with an image extension, a JPEG cut after 40
    // bytes, an oversized PNG header and a file that does not exist.
    const QString files[] = {
        writeBytes(dir, "empty.jpg", {}),
        writeBytes(dir, "text.png", "this is not a picture"),
        writeBytes(dir, "truncated.jpg", goodJpeg.left(40)),
        writeBytes(dir, "huge.png", hugePng),
        dir.filePath("missing.jpg"),
    };
    for (const QString& f : files) {
        Cell cell = gridCell(10, 10, 94, 93);
        EXPECT_FALSE(setCellPhoto(cell, f, CellDrawContext{})) << qPrintable(f);
        EXPECT_EQ(cell.path, f);
        EXPECT_TRUE(cell.image.isNull());
        EXPECT_EQ(cell.rect(), QRectF(10, 10, 94, 93));
        const QImage picture = drawCellPicture(cell, CellDrawContext{}).image;
        ASSERT_FALSE(picture.isNull());
        // (47, 46) is the centre of the 94 x 93 cell.
        EXPECT_EQ(picture.pixel(47, 46), kEmptyCellGrey);
    }
}

// Cell 94 x 93 and photo 600 x 450: the photo is wider, so the crop keeps the full height. Its
// width is 450 * 94/93 = 454.8, truncated to 454, and x = (600 - 454)/2 = 73.
TEST(ImgRect, CentreCropCoversTheCell) {
    Cell c = gridCell(0, 0, 94, 93);
    c.assignPhoto("x.jpg", quadrantImage({600, 450}), 600, 450, CellDrawContext{});
    EXPECT_EQ(c.sourceRect, (IntBox{73, 0, 454, 450}));

    // The cell is 2:1 and the photo square, so the crop keeps the full width. Its height is 300 *
    // 50/100 = 150 and y = (300 - 150)/2 = 75.
    Cell tall = gridCell(0, 0, 100, 50);
    tall.assignPhoto("y.jpg", quadrantImage({300, 300}), 300, 300, CellDrawContext{});
    EXPECT_EQ(tall.sourceRect, (IntBox{0, 75, 300, 150}));

    // 80 x 60 and 400 x 300 share 4:3, so nothing is cut.
    Cell same = gridCell(0, 0, 80, 60);
    same.assignPhoto("z.jpg", quadrantImage({400, 300}), 400, 300, CellDrawContext{});
    EXPECT_EQ(same.sourceRect, (IntBox{0, 0, 400, 300}));
    // The picture is the fitted photo: quadrant colours at the corners.
    const QImage picture = drawCellPicture(same, CellDrawContext{}).image;
    EXPECT_TRUE(near(picture.pixel(5, 5), Qt::red));
    EXPECT_TRUE(near(picture.pixel(75, 55), Qt::yellow));
}

// A cell made without gridCell takes the photo's 2:1 shape about its centre (100, 70). The height
// stays 100 and the width becomes 200, so x moves from 50 to 100 - 100 = 0 and y keeps 20.
TEST(ImgRect, FreeCellAdoptsThePhotoAspectAboutItsCentre) {
    Cell c;
    c.x = 50;
    c.y = 20;
    c.width = c.height = 100;
    c.assignPhoto("w.jpg", quadrantImage({600, 300}), 600, 300, CellDrawContext{});
    EXPECT_FLOAT_EQ(c.width, 200);
    EXPECT_FLOAT_EQ(c.height, 100);
    EXPECT_FLOAT_EQ(c.x, 0);
    EXPECT_FLOAT_EQ(c.y, 20);
    // A free cell shows the whole working copy, so the picture and source rectangles coincide.
    EXPECT_EQ(c.pictureRect, (IntBox{0, 0, 600, 300}));
    EXPECT_EQ(c.sourceRect, c.pictureRect);
}

TEST(ImgRect, PictureExtentRoundTripsThroughSetPictureExtent) {
    Cell c = gridCell(100, 50, 94, 93);
    c.assignPhoto("x.jpg", quadrantImage({600, 450}), 600, 450, CellDrawContext{});
    const IntRect e = c.pictureExtent();
    EXPECT_EQ(e.top, 50);
    EXPECT_EQ(e.bottom - e.top, 93);
    const IntBox before = c.sourceRect;
    // Setting the extent just read back should restore the crop, within 5 working-copy pixels.
    c.setPictureExtent(e);
    // The integer arithmetic of the extent loses a few working-copy pixels, never more.
    EXPECT_NEAR(c.sourceRect.x, before.x, 5);
    EXPECT_NEAR(c.sourceRect.w, before.w, 5);

    // Zooming in (a larger extent) shows a smaller part of the photo.
    c.setPictureExtent({e.left - 50, e.top - 50, e.right + 50, e.bottom + 50});
    EXPECT_LT(c.sourceRect.w, before.w);
    EXPECT_LT(c.sourceRect.h, 450);
    // Degenerate extents are ignored rather than divided by.
    const IntBox kept = c.sourceRect;
    // The zero-size extent and the zero-width extent given to the pan leave sourceRect exactly as
    // it was.
    c.setPictureExtent({10, 10, 10, 10});
    c.panPicture(5, 5, {10, 10, 10, 40});
    EXPECT_EQ(c.sourceRect, kept);
}

TEST(ImgRect, RepaintRectCoversAnyRotation) {
    Cell grid = gridCell(10.5f, 20.5f, 94, 93);
    // With the default context, the expected rectangle reaches past the fractional edges. Left
    // 10.5 becomes 8, right 104.5 becomes 106, top 20.5 becomes 18 and bottom 113.5 becomes 115.
    EXPECT_EQ(grid.repaintRect(CellDrawContext{}), (IntRect{8, 18, 106, 115}));

    Cell free;
    free.x = 100;
    free.y = 100;
    free.width = 60;
    free.height = 80;
    CellDrawContext ctx;
    ctx.frameWidth = 4;
    ctx.shadowDx = 5;
    ctx.shadowDy = -3;
    const IntRect r = free.repaintRect(ctx);
    // A = 6 + 88 = 94, B = 10 + 68 = 78: side = trunc(sqrt(94² + 78²) + 1) = 123
    EXPECT_EQ(r.width(), 123);
    EXPECT_EQ(r.height(), 123);
    // The cell's centre is (100 + 30, 100 + 40) = (130, 140), and half of 123 is 61 in integer
    // terms.
    EXPECT_EQ(r.left, 130 - 61);
    EXPECT_EQ(r.top, 140 - 61);
}

// A 100 x 20 bar centred at (50, 50): turned 90° about that centre, it covers x 40..60 and y
// 0..100.
TEST(ImgRect, ContainsFollowsTheCellRotation) {
    Cell c;
    c.x = 0;
    c.y = 40;
    c.width = 100;
    c.height = 20;
    EXPECT_TRUE(c.contains({5, 50}));
    c.rotation = 90; // now a tall bar through the centre (50, 50)
    EXPECT_FALSE(c.contains({5, 50}));
    EXPECT_TRUE(c.contains({50, 5}));
}
