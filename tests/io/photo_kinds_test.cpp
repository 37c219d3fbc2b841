// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "io/image_io.h"
#include "io/photo_kinds.h"
#include "io/thumbnail.h"
#include "support/photo_kinds_fixtures.h"
#include "support/test_photos.h"

#include <QColorSpace>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Small enough for every encoder to run quickly, and with even halves so the quadrants are exact.
const QSize kSize(64, 48);

struct Kind {
    const char* ext;
    ImageKind kind;    // as the content shows it
    int tolerance;     // per channel, against the source's colours
    bool alpha;        // the kind keeps transparency
    // An empty list skips the kind in the 16-bit test, while a list holding one empty string means
    // it is tested with no options.
    QStringList extra; // encoder options for a 16-bit source ("" when untested)
};

// Every kind Tessaly reads beyond the ones Qt has always read here.
const std::vector<Kind>& kinds() {
    // Built once, on first use.
    static const std::vector<Kind> k{
        {"heic", ImageKind::Heif, 12, true, {"-b", "10"}},
        {"avif", ImageKind::Avif, 12, true, {"-d", "10"}},
        {"webp", ImageKind::WebP, 4, true, {}},
        {"jxl", ImageKind::JpegXl, 4, true, {""}},
        {"dng", ImageKind::Raw, 70, false, {}},
        {"svg", ImageKind::Svg, 4, true, {}},
        {"ico", ImageKind::Ico, 4, true, {}},
        {"jfif", ImageKind::Jpeg, 16, false, {}},
    };
    return k;
}

struct Decoded {
    QImage image;
    QString error;
    QSize upright;
};

// The error is read after decode, so it reflects the decode just done.
Decoded decode(const QString& path, QSize minSize = {}) {
    PhotoDecoder d(path);
    Decoded out;
    out.upright = d.uprightSize();
    d.setMinimumSize(minSize);
    out.image = d.decode();
    out.error = d.error();
    return out;
}

// Colours at the centres of the four quadrants, as the source holds them.
std::array<QColor, 4> quadrantColours(const QImage& image) {
    const int w = image.width(), h = image.height();
    return {image.pixelColor(w / 4, h / 4), image.pixelColor(3 * w / 4, h / 4),
            image.pixelColor(w / 4, 3 * h / 4), image.pixelColor(3 * w / 4, 3 * h / 4)};
}

void expectQuadrants(const QImage& got, const std::array<QColor, 4>& want, int tolerance,
                     const QString& what) {
    // ASSERT in a void helper returns only from the helper, which keeps a null image from being
    // sampled.
    ASSERT_FALSE(got.isNull()) << qPrintable(what);
    const auto have = quadrantColours(got);
    for (int q = 0; q < 4; ++q)
        EXPECT_TRUE(near(have[q].rgba(), want[q], tolerance))
            << qPrintable(what) << " quadrant " << q << ": " << qPrintable(have[q].name()) << " for "
            << qPrintable(want[q].name());
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(PhotoKinds, EveryKindDecodesUprightWithItsColoursUnderAnyName) {
    QTemporaryDir dir;
    const QImage source = quadrantImage(kSize);
    const auto want = quadrantColours(source);
    for (const Kind& k : kinds()) {
        // encodePhoto gives an empty path when the kind could not be encoded.
        const QString path = encodePhoto(dir, QStringLiteral("q.%1").arg(k.ext), source);
        ASSERT_FALSE(path.isEmpty()) << k.ext;
        EXPECT_TRUE(isAcceptedPhoto(path)) << k.ext;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The kind comes from the file's content, read through the open file.
        EXPECT_EQ(readImageHeader(file).kind, k.kind) << k.ext;
        const Decoded d = decode(path);
        EXPECT_EQ(d.upright, kSize) << k.ext;
        EXPECT_TRUE(d.error.isEmpty()) << k.ext << ": " << qPrintable(d.error);
        expectQuadrants(d.image, want, k.tolerance, QString::fromLatin1(k.ext));
        // The content decides: the same bytes named as another kind, or with no extension.
        for (const QString& lie :
             {QStringLiteral("lie-%1.png").arg(k.ext), QStringLiteral("lie-%1").arg(k.ext)}) {
            const QString renamed = writeBytes(dir, lie, fileBytes(path));
            EXPECT_TRUE(isPhotoFile(renamed)) << qPrintable(lie);
            expectQuadrants(decode(renamed).image, want, k.tolerance, lie);
        }
    }
}

TEST(PhotoKinds, SixteenBitSourcesDecode) {
    QTemporaryDir dir;
    const QImage source = quadrantImage(kSize).convertToFormat(QImage::Format_RGBX64);
    for (const Kind& k : kinds()) {
        if (k.extra.isEmpty()) continue;
        // The placeholder { "" } stands for no encoder options at all.
        const QStringList extra = k.extra.front().isEmpty() ? QStringList() : k.extra;
        const QString path = encodePhoto(dir, QStringLiteral("deep.%1").arg(k.ext), source, extra);
        ASSERT_FALSE(path.isEmpty()) << k.ext;
        expectQuadrants(decode(path).image, quadrantColours(source), k.tolerance, QString::fromLatin1(k.ext));
    }
}

TEST(PhotoKinds, TheFileOrientationStandsThePhotoUpright) {
    QTemporaryDir dir;
    const QImage source = quadrantImage(kSize);
    const auto q = quadrantColours(source); // red, green, blue, yellow
    struct Case {
        const char* name;
        QStringList extra;
        std::array<QColor, 4> want;
    };
    // A quarter turn anticlockwise brings the top-right corner to the top left; clockwise,
    // the bottom-left one.
    const Case cases[] = {
        {"turned.avif", {"--irot", "1"}, {q[1], q[3], q[0], q[2]}},
        {"mirrored.avif", {"--imir", "0"}, {q[2], q[3], q[0], q[1]}},
        {"turned.dng", {"6"}, {q[2], q[0], q[3], q[1]}},
        {"upside.dng", {"3"}, {q[3], q[2], q[1], q[0]}},
    };
    for (const Case& c : cases) {
        const QString path = encodePhoto(dir, QString::fromLatin1(c.name), source, c.extra);
        ASSERT_FALSE(path.isEmpty()) << c.name;
        const Decoded d = decode(path);
        // Only the quarter turns swap the size, giving 48 x 64.
        const bool quarter = QByteArray(c.name).startsWith("turned");
        EXPECT_EQ(d.upright, quarter ? kSize.transposed() : kSize) << c.name;
        EXPECT_EQ(d.image.size(), d.upright) << c.name;
        // DNG goes through sensor processing and gets the wider tolerance of 70.
        expectQuadrants(d.image, c.want, QByteArray(c.name).endsWith("dng") ? 70 : 12,
                        QString::fromLatin1(c.name));
    }
}

TEST(PhotoKinds, AnEmbeddedProfileIsConvertedToSrgb) {
    QTemporaryDir dir;
    QImage source(kSize, QImage::Format_RGB32);
    source.fill(QColor(60, 160, 90));
    source.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    // The reference: Qt's PNG reader with our conversion, which the other tests pin down.
    const QString png = encodePhoto(dir, "adobe.png", source);
    // The reference pixel comes from the same converting decode path, so only the container
    // differs between kinds.
    const QColor want = decode(png).image.pixelColor(10, 10);
    // This guards against a profile that leaves the colour unchanged, which would let the test
    // pass without any conversion.
    ASSERT_GT(std::abs(want.red() - 60) + std::abs(want.green() - 160), 20) << "the profile changes nothing";
    for (const char* name : {"adobe.heic", "adobe.avif", "adobe.jxl", "adobe.webp"}) {
        // Only webp gets extra encoder options, the ones naming icc metadata.
        const QStringList extra =
            QByteArray(name).endsWith("webp") ? QStringList{"-metadata", "icc"} : QStringList();
        const QString path = encodePhoto(dir, QString::fromLatin1(name), source, extra);
        ASSERT_FALSE(path.isEmpty()) << name;
        const QImage got = decode(path).image;
        ASSERT_FALSE(got.isNull()) << name;
        EXPECT_TRUE(near(got.pixel(10, 10), want, 6))
            << name << ": " << qPrintable(got.pixelColor(10, 10).name()) << " for "
            << qPrintable(want.name());
    }
}

TEST(PhotoKinds, TransparencyIsKept) {
    QTemporaryDir dir;
    QImage source = quadrantImage(kSize).convertToFormat(QImage::Format_ARGB32);
    // Clears the bottom-right quadrant to fully transparent.
    for (int y = kSize.height() / 2; y < kSize.height(); ++y)
        for (int x = kSize.width() / 2; x < kSize.width(); ++x)
            source.setPixel(x, y, qRgba(0, 0, 0, 0));
    for (const Kind& k : kinds()) {
        if (!k.alpha) continue;
        const QString path = encodePhoto(dir, QStringLiteral("alpha.%1").arg(k.ext), source);
        ASSERT_FALSE(path.isEmpty()) << k.ext;
        const QImage got = decode(path).image;
        ASSERT_FALSE(got.isNull()) << k.ext;
        // The centre of the cleared quadrant is (48, 36) and must be nearly transparent; the
        // top-left centre (16, 12) must stay opaque.
        EXPECT_LT(qAlpha(got.pixel(3 * kSize.width() / 4, 3 * kSize.height() / 4)), 8) << k.ext;
        EXPECT_EQ(qAlpha(got.pixel(kSize.width() / 4, kSize.height() / 4)), 255) << k.ext;
    }
}

TEST(PhotoKinds, BrokenFilesAreRefusedWithAReason) {
    QTemporaryDir dir;
    const QImage source = detailedImage(QSize(256, 192));
    for (const Kind& k : kinds()) {
        const QString path = encodePhoto(dir, QStringLiteral("whole.%1").arg(k.ext), source);
        ASSERT_FALSE(path.isEmpty()) << k.ext;
        const QByteArray bytes = fileBytes(path);
        // Cut short; the kind's first bytes followed by noise; the first bytes alone.
        QByteArray noise = bytes.left(24);
        // The 24 first bytes are followed by 4000 bytes from (i * 7919) % 251, so the header looks
        // right while the data is garbage.
        for (int i = 0; i < 4000; ++i)
            noise.append(char((i * 7919) % 251));
        const std::pair<const char*, QByteArray> broken[] = {
            {"cut", bytes.left(bytes.size() / 2)}, {"noise", noise}, {"head", bytes.left(12)}};
        for (const auto& [what, data] : broken) {
            const QString name = QStringLiteral("%1.%2").arg(QString::fromLatin1(what), k.ext);
            const Decoded d = decode(writeBytes(dir, name, data));
            // Some kinds draw what they have of a file cut short; none may pass noise off as a photo.
            if (d.image.isNull())
                EXPECT_FALSE(d.error.isEmpty()) << qPrintable(name);
            else
                EXPECT_STREQ(what, "cut") << qPrintable(name);
        }
    }
    // Text under each photo name is no picture, and says so.
    for (const QString& ext : photoExtensions()) {
        const Decoded d = decode(writeBytes(dir, QStringLiteral("text.%1").arg(ext), "just some words\n"));
        EXPECT_TRUE(d.image.isNull()) << qPrintable(ext);
        EXPECT_EQ(d.error, QStringLiteral("not a picture Tessaly reads")) << qPrintable(ext);
    }
    // An svg tag inside other markup does not make the file a drawing.
    EXPECT_FALSE(isPhotoFile(writeBytes(dir, "notes", "<p>an <svg> mentioned in passing</p>")));
}

TEST(PhotoKinds, AHugeDeclaredSizeCostsNothing) {
    QTemporaryDir dir;
    const QString path = writeBytes(dir, "huge.svg",
                                    "<svg xmlns='http://www.w3.org/2000/svg' width='65000' height='65000'>"
                                    "<rect width='65000' height='65000' fill='red'/></svg>");
    QElapsedTimer timer;
    timer.start();
    const Decoded whole = decode(path);
    // The declared size is still reported, even though the whole decode is refused as too large.
    EXPECT_EQ(whole.upright, QSize(65000, 65000));
    EXPECT_TRUE(whole.image.isNull());
    EXPECT_TRUE(whole.error.startsWith("too large")) << qPrintable(whole.error);
    // Drawn small it is cheap: the drawing is drawn at the size it is shown.
    EXPECT_EQ(decode(path, QSize(95, 95)).image.size(), QSize(95, 95));

    // A HEIC whose every size box declares 30000 x 30000 is refused before libheif decodes it
    // (libheif itself refuses more than 32768 on a side).
    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray heic = fileBytes(encodePhoto(dir, "small.heic", red));
    int boxes = 0;
    // at + 16 <= size keeps both 4-byte fields after each box name within the bytes. The search
    // then resumes 4 bytes further on.
    for (qsizetype at = heic.indexOf("ispe"); at >= 0 && at + 16 <= heic.size();
         at = heic.indexOf("ispe", at + 4)) {
        for (int i = 0; i < 2; ++i)
            heic.replace(at + 8 + 4 * i, 4, QByteArray("\x00\x00\x75\x30", 4));
        ++boxes;
    }
    ASSERT_GT(boxes, 0);
    const Decoded declared = decode(writeBytes(dir, "declared.heic", heic));
    EXPECT_EQ(declared.upright, QSize(30000, 30000));
    EXPECT_TRUE(declared.image.isNull());
    EXPECT_TRUE(declared.error.startsWith("too large")) << qPrintable(declared.error);
    // The 5000 ms bound covers all the decodes above, including the refused ones.
    EXPECT_LT(timer.elapsed(), 5000);
}

TEST(PhotoKinds, SvgIsDrawnSharpAtTheSizeShown) {
    QTemporaryDir dir;
    const QString path = encodePhoto(dir, "q.svg", quadrantImage(kSize));
    // 2000 / 64 is about 31. The red and green quadrants meet at x 1000, so x 998 must be red and
    // x 1001 green.
    const QImage big = decode(path, QSize(2000, 1500)).image;
    ASSERT_EQ(big.size(), QSize(2000, 1500));
    // The edge between the red and green quadrants stays one pixel wide when drawn 31 times larger.
    EXPECT_TRUE(near(big.pixel(998, 100), QColor(Qt::red), 2));
    EXPECT_TRUE(near(big.pixel(1001, 100), quadrantColours(quadrantImage(kSize))[1], 2));
}

TEST(PhotoKinds, AnAnimationShowsItsFirstFrame) {
    QTemporaryDir dir;
    QImage first(kSize, QImage::Format_RGB32), second(kSize, QImage::Format_RGB32);
    first.fill(Qt::red);
    second.fill(Qt::blue);
    const QString path = encodeAnimatedWebp(dir, "anim.webp", {first, second});
    ASSERT_FALSE(path.isEmpty());
    const QImage got = decode(path).image;
    ASSERT_FALSE(got.isNull());
    // The first frame is red and the second blue, so red shows which frame was taken.
    EXPECT_TRUE(near(got.pixel(5, 5), QColor(Qt::red), 4));
}

TEST(PhotoKinds, SmallDecodesTakeTheFilesOwnPreview) {
    QTemporaryDir dir;
    const QImage source = quadrantImage(QSize(640, 480));
    // The HEIC gets a thumbnail of 128 from the encoder options.
    const QString path = encodePhoto(dir, "thumbed.heic", source, {"-t", "128"});
    ASSERT_FALSE(path.isEmpty());
    const Decoded small = decode(path, QSize(95, 71));
    EXPECT_EQ(small.upright, QSize(640, 480));
    EXPECT_LE(small.image.width(), 128);
    expectQuadrants(small.image, quadrantColours(source), 16, "thumbnail");
    // At 200 x 150 the thumbnail is too small, so the full 640-wide photo is decoded.
    EXPECT_EQ(decode(path, QSize(200, 150)).image.width(), 640);
    // The library's thumbnail comes the same way, with the photo's real size.
    const ThumbnailSource thumb = decodeThumbnailSource(path, kThumbnailSide);
    EXPECT_EQ(thumb.photoSize, QSize(640, 480));
    EXPECT_LE(thumb.image.width(), 128);
    // A camera RAW's preview, turned as the camera was, when it covers the size drawn.
    QImage grey(640, 480, QImage::Format_RGB32);
    grey.fill(QColor(128, 128, 128));
    const QString dng = dir.filePath("previewed.dng");
    // Orientation 6 turns the 160 x 120 preview into 120 x 160 and the photo into 480 x 640.
    ASSERT_TRUE(writeDng(dng, grey, 6, quadrantImage(QSize(160, 120))));
    const Decoded preview = decode(dng, QSize(95, 71));
    EXPECT_EQ(preview.upright, QSize(480, 640));
    EXPECT_EQ(preview.image.size(), QSize(120, 160));
    const auto q = quadrantColours(quadrantImage(QSize(160, 120)));
    // Under orientation 6 the top-left of the result holds the preview's bottom-left quadrant,
    // hence this order of colours.
    expectQuadrants(preview.image, {q[2], q[0], q[3], q[1]}, 4, "RAW preview");
    // Larger, the sensor's data is developed (whole: half size is for colour-filter data).
    const Decoded developed = decode(dng, QSize(200, 300));
    EXPECT_EQ(developed.image.size(), QSize(480, 640));
    // The sensor picture is flat grey, so red and blue must agree once it is developed.
    EXPECT_NEAR(qRed(developed.image.pixel(100, 100)), qBlue(developed.image.pixel(100, 100)), 12);
    // JPEG XL drawn small, lossy, progressive or lossless, decodes whole and right.
    for (const QStringList& extra : {QStringList{"-d", "1"}, QStringList{"-d", "1", "-p"}, QStringList()}) {
        const QString jxl = encodePhoto(dir, QStringLiteral("small%1.jxl").arg(extra.size()), source, extra);
        ASSERT_FALSE(jxl.isEmpty());
        const Decoded d = decode(jxl, QSize(60, 45));
        // Even drawn at 60 x 45, JPEG XL comes back at the photo's full 640 x 480 in all three
        // encodings.
        EXPECT_EQ(d.image.size(), QSize(640, 480)) << qPrintable(extra.join(' '));
        expectQuadrants(d.image, quadrantColours(source), 24, "JPEG XL drawn small " + extra.join(' '));
    }
}

TEST(PhotoKinds, OneListFeedsTheDesktopFileAndTheReadme) {
    for (const char* ext :
         {"jpg", "jfif", "png", "heic", "avif", "webp", "jxl", "dng", "cr2", "nef", "svg", "ico"})
        EXPECT_TRUE(photoExtensions().contains(QString::fromLatin1(ext))) << ext;
    // The filter must open with the photo group and name HEIC with its three extensions.
    const QString filter = photoFileFilter("Photos", "All Files");
    EXPECT_TRUE(filter.startsWith("Photos (*.jpg *.jpeg")) << qPrintable(filter);
    EXPECT_TRUE(filter.contains("HEIC (*.heic *.heif *.hif)"));

    const QString desktop =
        QString::fromUtf8(fileBytes(QStringLiteral(TESSALY_SOURCE_DIR "/packaging/tessaly.desktop")));
    const QRegularExpressionMatch line =
        QRegularExpression("^MimeType=(.*)$", QRegularExpression::MultilineOption).match(desktop);
    ASSERT_TRUE(line.hasMatch());
    // The desktop file's MimeType line must be the project type followed by photoMimeTypes, each
    // entry ending in ';'.
    EXPECT_EQ(line.captured(1),
              QStringLiteral("application/x-tessaly-project;") + photoMimeTypes().join(';') + ';');

    const QString readme = QString::fromUtf8(fileBytes(QStringLiteral(TESSALY_SOURCE_DIR "/README.md")));
    // Every extension of every known kind must appear in the README in backticks, as `.ext`.
    for (const PhotoKind& k : knownPhotoKinds())
        for (const QString& ext : k.extensions)
            EXPECT_TRUE(readme.contains(QStringLiteral("`.%1`").arg(ext)))
                << "README lacks " << qPrintable(ext);
}
