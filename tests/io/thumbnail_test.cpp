// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "io/image_io.h"
#include "io/jpeg_thumbnail.h"
#include "io/thumbnail.h"
#include "io/thumbnail_cache.h"
#include "support/test_photos.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Writes the image as a JPEG at quality 90, with progressive or baseline scans as asked. A failed
// write stops the whole run through qFatal, so no later check ever reads a missing file.
QString writeJpeg(const QTemporaryDir& dir, const QString& name, const QImage& image, bool progressive) {
    const QString path = dir.filePath(name);
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image)) qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The reference: Qt's reader decoding every scan at the same scale.
QImage qtScaledDecode(const QString& path, QSize size) {
    // Auto-transform applies the EXIF orientation before scaling, the same way the thumbnail code
    // is expected to stand the photo upright.
    QImageReader reader(path);
    reader.setAutoTransform(true);
    reader.setScaledSize(size);
    return reader.read();
}

// Masks each pixel with 0xFFFFFF so only red, green and blue are compared and alpha is ignored. An
// image with no pixels counts as white.
bool allWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
    return true;
}

// Built from an empty path and passed by every test here that checks decoding rather than caching;
// those tests read only .image, never .fromCache.
const ThumbnailCache kNoCache{QString()};

} // namespace

// A 1600 x 1200 photo decoded at 1/8 gives 200 x 150. The test runs on both progressive and
// baseline files, and the result must equal Qt's own decode at that size exactly, with a mean
// difference of 0.
TEST(JpegThumbnail, EighthScaleFromTheDcScansMatchesAFullDecode) {
    QTemporaryDir dir;
    const QImage photo = detailedImage({1600, 1200});
    for (bool progressive : {true, false}) {
        SCOPED_TRACE(progressive);
        const QString path = writeJpeg(dir, progressive ? "p.jpg" : "b.jpg", photo, progressive);
        ThumbnailSource s;
        ASSERT_EQ(decodeJpegThumbnail(path, 128, s), JpegThumbnailStatus::Decoded);
        EXPECT_EQ(s.photoSize, QSize(1600, 1200));
        EXPECT_EQ(s.image.size(), QSize(200, 150)); // 1/8 still covers 128 x 96
        EXPECT_EQ(meanDifference(s.image, qtScaledDecode(path, {200, 150})), 0.0);
    }
}

// The scale chosen is the smallest one whose longer side still reaches the box. For example, 800 x
// 600 with box 128: 1/8 gives 100, which is too short, so 1/4 gives 200 x 150. With 2000 x 40 and
// box 95, 1/8 gives 250 x 5: the short side may fall far below the box. With 100 x 50, 1/2 gives
// only 50, so the photo is decoded at full size.
TEST(JpegThumbnail, ScaleIsTheSmallestThatCoversTheBox) {
    QTemporaryDir dir;
    struct Case {
        QSize photo;
        int box;
        QSize decoded;
    } cases[] = {
        {{1600, 1200}, 95, {200, 150}}, {{800, 600}, 128, {200, 150}}, {{400, 300}, 128, {200, 150}},
        {{300, 200}, 128, {150, 100}},  {{100, 50}, 95, {100, 50}},    {{2000, 40}, 95, {250, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.photo.width()).arg(c.photo.height()).toStdString());
        // Every case overwrites the same s.jpg, so each decode reads only the current photo.
        const QString path = writeJpeg(dir, "s.jpg", detailedImage(c.photo), true);
        ThumbnailSource s;
        ASSERT_EQ(decodeJpegThumbnail(path, c.box, s), JpegThumbnailStatus::Decoded);
        EXPECT_EQ(s.image.size(), c.decoded);
    }
}

// The quadrant picture makes any wrong turn or mirror show up as a large mean difference. Qt's
// decode, fitted the same way, is the reference, and a mean difference below 4 absorbs JPEG and
// scaling noise for all eight EXIF orientations.
TEST(JpegThumbnail, EveryExifOrientationStandsUprightAsQtReadsIt) {
    QTemporaryDir dir;
    const QImage photo = quadrantImage({800, 400});
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const QString path = writeBytes(dir, QStringLiteral("o%1.jpg").arg(orientation),
                                        jpegWithOrientation(photo, orientation));
        const Thumbnail mine = makeThumbnail(path, kNoCache);
        const QImage full = decodeImage(path);
        ASSERT_FALSE(full.isNull());
        const QImage reference = fittedThumbnail(full, full.size());
        EXPECT_LT(meanDifference(mine.image, reference), 4.0);
    }
}

// Each photo is scaled to fit 95 x 95 and centred on white. For example, 200 x 100 becomes 95 x
// 47, and (95 - 47) / 2 = 24 puts its top at row 24. PNG, JPEG and BMP inputs, and a large JPEG
// that must be scaled down, all land in the same band.
TEST(Thumbnail, PhotoIsFittedIntoItsBandOnWhite) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QSize size;
        QRect band; // left, top, right, bottom exclusive as (x, y, w, h)
    } cases[] = {
        {"wide.png", {200, 100}, QRect(0, 24, 95, 47)}, {"tall.png", {100, 200}, QRect(24, 0, 47, 95)},
        {"square.png", {95, 95}, QRect(0, 0, 95, 95)},  {"wide.jpg", {1600, 800}, QRect(0, 24, 95, 47)},
        {"tall.bmp", {100, 200}, QRect(24, 0, 47, 95)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeSolidPhoto(dir, c.name, c.size, QColor(0, 0, 200));
        const QImage t = makeThumbnail(path, kNoCache).image;
        ASSERT_EQ(t.size(), QSize(95, 95));
        const QRect b = c.band;
        // QRect's right() and bottom() are the last pixels inside the band, so right() - 1 and
        // bottom() - 1 lie just inside its far corner.
        EXPECT_TRUE(near(t.pixel(b.center()), QColor(0, 0, 200)));
        EXPECT_TRUE(near(t.pixel(b.left() + 1, b.top() + 1), QColor(0, 0, 200)));
        EXPECT_TRUE(near(t.pixel(b.right() - 1, b.bottom() - 1), QColor(0, 0, 200)));
        // The white bars are checked only when the band does not touch an edge; the square case
        // has none.
        if (b.top() > 0) {
            EXPECT_EQ(t.pixel(b.center().x(), b.top() - 1), qRgb(255, 255, 255));
            EXPECT_EQ(t.pixel(b.center().x(), b.bottom() + 1), qRgb(255, 255, 255));
        }
        if (b.left() > 0) {
            EXPECT_EQ(t.pixel(b.left() - 1, b.center().y()), qRgb(255, 255, 255));
            EXPECT_EQ(t.pixel(b.right() + 1, b.center().y()), qRgb(255, 255, 255));
        }
    }
}

// Every unreadable file still yields a 95 x 95 thumbnail. The cases marked white must be entirely
// white. For the header-only and truncated JPEGs, only the size is checked.
TEST(Thumbnail, BadFilesGiveAWhiteThumbnail) {
    QTemporaryDir dir;
    QByteArray jpeg;
    {
        // The scope ends the buffer before its bytes are sliced below.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "jpeg").write(detailedImage({640, 480}));
    }
    QByteArray bigHeader = jpeg.left(200);
    const struct {
        const char* name;
        QByteArray bytes;
        bool white;
    } cases[] = {
        {"empty.jpg", QByteArray(), true},
        {"text.png", QByteArray("not a picture at all"), true},
        {"noise.jpg", QByteArray(5000, '\x5a'), true},
        {"soi-only.jpg", QByteArray("\xFF\xD8\xFF", 3), true},
        {"header-only.jpg", bigHeader, false}, // what it shows is the decoder's affair
        {"truncated.jpg", jpeg.left(jpeg.size() / 2), false},
        {"png-named.jpg", QByteArray(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeBytes(dir, c.name, c.bytes);
        const QImage t = makeThumbnail(path, kNoCache).image;
        ASSERT_EQ(t.size(), QSize(95, 95));
        if (c.white) {
            EXPECT_TRUE(allWhite(t));
        }
    }
    // A PNG under a JPEG's name is read for what it is.
    const QString png = writeSolidPhoto(dir, "real.png", {50, 50}, Qt::red);
    // QFile::copy does not replace an existing file, so any earlier copy is removed first.
    QFile::remove(dir.filePath("mislabelled.jpg"));
    QFile::copy(png, dir.filePath("mislabelled.jpg"));
    // (47, 47) is the centre of the 95 x 95 thumbnail, inside the fitted photo.
    EXPECT_TRUE(near(makeThumbnail(dir.filePath("mislabelled.jpg"), kNoCache).image.pixel(47, 47), Qt::red));
}

// The URI is percent-encoded, with the space as %20 and '#' as %23. The cache file name is an MD5
// hex digest with a .png suffix.
TEST(ThumbnailCache, NamesFilesByTheMd5OfTheFileUri) {
    EXPECT_EQ(ThumbnailCache::uriOf("/home/jens/photos/me.png"),
              QByteArray("file:///home/jens/photos/me.png"));
    EXPECT_EQ(ThumbnailCache::fileNameOf("/home/jens/photos/me.png"), "c6ee772d9e49320e97ec29a7eb5b1697.png");
    EXPECT_EQ(ThumbnailCache::uriOf("/tmp/a b#1.jpg"), QByteArray("file:///tmp/a%20b%231.jpg"));
}

// The first call decodes the photo and stores a 128-pixel PNG under normal/: 1200 x 800 scales to
// 128 x 85. The file carries the photo's URI and its modification time in whole seconds, and gives
// no read access to group or others. The second call must come from the cache and, once refitted
// to 95, stay within a mean difference of 3 of the first.
TEST(ThumbnailCache, AThumbnailWrittenIsReadBackWithoutDecoding) {
    QTemporaryDir dir, cacheDir;
    const ThumbnailCache cache(cacheDir.filePath("thumbnails"));
    const QString path = writeJpeg(dir, "photo.jpg", detailedImage({1200, 800}), true);
    const Thumbnail first = makeThumbnail(path, cache);
    EXPECT_FALSE(first.fromCache);

    const QString file = cacheDir.filePath("thumbnails/normal/") + ThumbnailCache::fileNameOf(path);
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    QImageReader reader(file);
    EXPECT_EQ(reader.format(), "png");
    const QImage stored = reader.read();
    EXPECT_EQ(stored.size(), QSize(128, 85));
    EXPECT_EQ(stored.text("Thumb::URI"), QString::fromLatin1(ThumbnailCache::uriOf(path)));
    EXPECT_EQ(stored.text("Thumb::MTime").toLongLong(), QFileInfo(path).lastModified().toSecsSinceEpoch());

    const Thumbnail second = makeThumbnail(path, cache);
    EXPECT_TRUE(second.fromCache);
    EXPECT_LT(meanDifference(first.image, second.image), 3.0);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(cacheDir.filePath("thumbnails/normal")).entryList(QDir::Files).size(), 1);
}

// Every missing folder on the way to normal/ is created, and each must carry none of Qt's group or
// other permission bits, which mask 0x0077 covers.
TEST(ThumbnailCache, WorksOnANewAccountWithoutACacheFolder) {
    QTemporaryDir dir, home;
    // ~/.cache itself is missing, as on a new account.
    const ThumbnailCache cache(home.filePath(".cache/thumbnails"));
    const QString path = writeJpeg(dir, "photo.jpg", detailedImage({600, 400}), true);
    EXPECT_FALSE(makeThumbnail(path, cache).fromCache);
    EXPECT_TRUE(makeThumbnail(path, cache).fromCache);
    for (const char* folder : {".cache", ".cache/thumbnails", ".cache/thumbnails/normal"})
        EXPECT_EQ(QFileInfo(home.filePath(folder)).permissions() & 0x0077, QFile::Permissions()) << folder;
}

// A cached thumbnail is used only while both its stored modification time and its URI match the
// photo.
TEST(ThumbnailCache, AStaleOrForeignThumbnailIsIgnored) {
    QTemporaryDir dir, cacheDir;
    const ThumbnailCache cache(cacheDir.filePath("thumbnails"));
    const QString path = writeSolidPhoto(dir, "photo.png", {300, 200}, Qt::blue);
    ASSERT_FALSE(makeThumbnail(path, cache).fromCache);
    ASSERT_TRUE(makeThumbnail(path, cache).fromCache);

    // The photo changes: its modification time no longer matches the thumbnail's.
    writeSolidPhoto(dir, "photo.png", {300, 200}, Qt::green);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The stored time has a resolution of seconds, and a rewrite within the same second could
    // leave it unchanged. Moving the time an hour ahead guarantees a mismatch.
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
    f.close();
    const Thumbnail fresh = makeThumbnail(path, cache);
    EXPECT_FALSE(fresh.fromCache);
    EXPECT_TRUE(near(fresh.image.pixel(47, 47), Qt::green));

    // A file under the right name that speaks of another photo is not taken either.
    const QString file = cacheDir.filePath("thumbnails/normal/") + ThumbnailCache::fileNameOf(path);
    // This thumbnail has the right name and a matching modification time but a foreign URI, so
    // only the URI check can reject it.
    QImage other(128, 85, QImage::Format_RGB32);
    other.fill(Qt::red);
    other.setText("Thumb::URI", "file:///elsewhere.png");
    other.setText("Thumb::MTime", QString::number(QFileInfo(path).lastModified().toSecsSinceEpoch()));
    ASSERT_TRUE(other.save(file, "png"));
    EXPECT_FALSE(makeThumbnail(path, cache).fromCache);
}

// A valid entry in large/ is accepted even when normal/ holds nothing. Magenta cannot come from
// the blue photo, so its presence proves the cached picture was used.
TEST(ThumbnailCache, ReadsTheLargeSizeAndKeysAfterThePixels) {
    QTemporaryDir dir, cacheDir;
    const ThumbnailCache cache(cacheDir.filePath("thumbnails"));
    const QString path = writeSolidPhoto(dir, "photo.png", {512, 256}, Qt::blue);
    ASSERT_TRUE(QDir().mkpath(cacheDir.filePath("thumbnails/large")));
    QImage large(256, 128, QImage::Format_RGB32);
    large.fill(Qt::magenta); // tells the cached picture from a decode of the photo
    large.setText("Thumb::URI", QString::fromLatin1(ThumbnailCache::uriOf(path)));
    large.setText("Thumb::MTime", QString::number(QFileInfo(path).lastModified().toSecsSinceEpoch()));
    ASSERT_TRUE(large.save(cacheDir.filePath("thumbnails/large/") + ThumbnailCache::fileNameOf(path), "png"));
    const Thumbnail t = makeThumbnail(path, cache);
    EXPECT_TRUE(t.fromCache);
    EXPECT_TRUE(near(t.image.pixel(47, 47), Qt::magenta));
    // The 256 x 128 cached image fits as 95 x 47, starting at row 24, so row 20 lies in the white
    // bar above it.
    EXPECT_EQ(t.image.pixel(47, 20), qRgb(255, 255, 255)); // fitted as 95 x 47
}
