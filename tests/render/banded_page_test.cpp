// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/image_io.h"
#include "io/image_writer.h"
#include "model/page_size.h"
#include "render/banded_page.h"
#include "session/collage_session.h"
#include "session/collage_session_render.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

enum class Style { Free, Grid, Classic };

// A seeded collage of `style` on a 900 x 700 page: turned and unturned cells, shadows, a
// caption across several bands, photos of several kinds laid out from their headers.
void buildCollage(CollageSession& session, const QTemporaryDir& dir, Style style, bool transparent) {
    session.setFixedSeed(11);
    session.setScreenArea(QRect());
    documentOf(session).clientWidth = 450;
    documentOf(session).clientHeight = 350;
    documentOf(session).pagePreset = kPresetCustom;
    documentOf(session).customWidth = 900;
    documentOf(session).customHeight = 700;
    documentOf(session).transparent = transparent;
    const QString jpeg = dir.filePath("detail.jpg");
    QImageWriter w(jpeg);
    w.setQuality(95);
    if (!w.write(detailedImage({1200, 900}))) qFatal("cannot write the photo");
    const QStringList photos{jpeg, writeQuadrantPhoto(dir, "q.png", {300, 400}),
                             writeSolidPhoto(dir, "s.bmp", {200, 120}, QColor(30, 140, 90))};
    for (int i = 0; i < 6; ++i) {
        const QString& p = photos[i % photos.size()];
        const QSize size = workingCopySize(uprightImageSize(p));
        SessionTestAccess::waitingPhotos(session).push_back(
            {p, headerOnlyStandIn(), size.width(), size.height()});
    }
    session.setShadowEnabled(true);
    session.setShadow(6, 5, qRgba(0, 0, 0, 160));
    if (style == Style::Free) session.enterFree(5);
    if (style == Style::Grid) session.enterGrid(2, 3, 6);
    if (style == Style::Classic) session.enterClassic(5, 8);
    Caption* caption = SessionTestAccess::addCaption(session, QStringLiteral("Bands\nof a page"));
    ASSERT_TRUE(caption);
    caption->x = 120;
    caption->y = 90;
    caption->fontSize = 40;
    caption->fitToText();
}

} // namespace

// The page drawn band by band (bands of an odd height that cut through cells, shadows and the
// caption) is the page drawn whole, to the pixel or nearly.
TEST(BandedPage, BandsDrawTheSamePageAsAWholePass) {
    struct Case {
        const char* name;
        Style style;
        bool transparent;
        int bandRows;
    };
    const Case cases[] = {
        {"free, turned cells", Style::Free, false, 37},
        {"grid", Style::Grid, false, 64},
        {"classic on a transparent page", Style::Classic, true, 1},
        {"one band", Style::Free, false, 700},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        CollageSession session;
        buildCollage(session, dir, c.style, c.transparent);
        QString error;
        PagePass wholePass;
        wholePass.transparentAsWhite = true;
        const std::optional<QImage> whole =
            renderPage(documentOf(session), session.getPageSize(), &error, wholePass);
        ASSERT_TRUE(whole) << qPrintable(error);
        const QString wholeFile = dir.filePath("whole.jpg");
        ASSERT_TRUE(writeImageFile(*whole, wholeFile, ImageFormat::Jpeg).ok);

        const QString banded = dir.filePath("banded.jpg");
        const Result r =
            renderJpegInBands(documentOf(session), session.getPageSize(), banded, PagePass(), c.bandRows);
        ASSERT_TRUE(r.ok) << c.name << " " << qPrintable(r.message);
        const QImage a(wholeFile), b(banded);
        ASSERT_EQ(b.size(), QSize(900, 700)) << c.name;
        EXPECT_LT(meanDifference(a, b), 0.05) << c.name;
        // Something was drawn: not a blank page.
        QImage white(b.size(), QImage::Format_RGB32);
        white.fill(Qt::white);
        EXPECT_GT(meanDifference(b.convertToFormat(QImage::Format_RGB32), white), 10.0) << c.name;
    }
}

// PNG, TIFF and BMP pages drawn and encoded band by band read back as the page drawn whole and
// written in one go; PNG and TIFF keep a transparent page's alpha, BMP puts it on white.
TEST(BandedPage, LosslessFormatsInBandsAreThePageDrawnWhole) {
    struct Case {
        const char* file;
        bool transparent;
        int bandRows;
    };
    const Case cases[] = {
        {"p.png", false, 37}, {"t.png", true, 64},  {"p.tif", false, 53},
        {"t.tif", true, 29},  {"p.bmp", false, 41}, {"t.bmp", true, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir dir;
        CollageSession session;
        buildCollage(session, dir, Style::Free, c.transparent);
        const ImageFormat format = *imageFormatForPath(c.file);
        const bool alpha = c.transparent && format != ImageFormat::Bmp;
        QString error;
        PagePass wholePass;
        wholePass.transparentAsWhite = !alpha;
        const std::optional<QImage> whole =
            renderPage(documentOf(session), session.getPageSize(), &error, wholePass);
        ASSERT_TRUE(whole) << qPrintable(error);
        const QString wholeFile = dir.filePath(QStringLiteral("whole-") + c.file);
        ASSERT_TRUE(writeImageFile(*whole, wholeFile, format).ok);

        const QString banded = dir.filePath(c.file);
        const Result r =
            renderInBands(documentOf(session), session.getPageSize(), banded, format, PagePass(), c.bandRows);
        ASSERT_TRUE(r.ok) << qPrintable(r.message);
        const QImage a(wholeFile), b(banded);
        ASSERT_EQ(b.size(), QSize(900, 700));
        EXPECT_EQ(b.hasAlphaChannel(), alpha);
        const QImage x = a.convertToFormat(QImage::Format_ARGB32),
                     y = b.convertToFormat(QImage::Format_ARGB32);
        EXPECT_LT(meanDifference(x, y), 0.05);
        if (alpha) {
            qint64 alphaDifference = 0;
            for (int j = 0; j < x.height(); ++j)
                for (int i = 0; i < x.width(); ++i)
                    alphaDifference += std::abs(qAlpha(x.pixel(i, j)) - qAlpha(y.pixel(i, j)));
            EXPECT_LT(double(alphaDifference) / (900.0 * 700.0), 0.05);
            EXPECT_EQ(qAlpha(y.pixel(0, 0)), 0); // the page's corner stays clear
        }
    }
}

// A photo whose header reads but whose data does not, or whose data is cut off, is a blank
// cell with a warning in a banded page too; nothing else is lost.
TEST(BandedPage, UnreadablePhotoIsABlankCellWithAWarning) {
    QTemporaryDir dir;
    QByteArray png, jpeg;
    {
        QFile f(writeSolidPhoto(dir, "cut.png", {800, 600}, Qt::blue));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        png = f.read(60); // the header and no picture data
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImage blue(800, 600, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        ASSERT_TRUE(QImageWriter(&buffer, "jpeg").write(blue));
    }
    const int scan = int(jpeg.indexOf("\xFF\xDA"));
    ASSERT_GT(scan, 0);
    const int scanHeader = (uchar(jpeg[scan + 2]) << 8 | uchar(jpeg[scan + 3])) + 2;
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"header.png", png},
        {"header.jpg", jpeg.left(scan + scanHeader)}, // every marker up to the picture data
        {"half.jpg", jpeg.left(scan + scanHeader + (jpeg.size() - scan - scanHeader) / 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CollageSession session;
        session.setScreenArea(QRect());
        documentOf(session).clientWidth = documentOf(session).customWidth = 400;
        documentOf(session).clientHeight = documentOf(session).customHeight = 300;
        documentOf(session).pagePreset = kPresetCustom;
        const QString good = writeSolidPhoto(dir, "good.png", {200, 150}, Qt::red);
        const QString cut = writeBytes(dir, c.name, c.bytes);
        for (const QString& p : {good, cut}) {
            const QSize size = workingCopySize(uprightImageSize(p));
            ASSERT_TRUE(size.isValid()) << qPrintable(p);
            SessionTestAccess::waitingPhotos(session).push_back(
                {p, headerOnlyStandIn(), size.width(), size.height()});
        }
        session.enterGrid(1, 2, 10);
        const QString out = dir.filePath("page.jpg");
        const Result r = renderJpegInBands(documentOf(session), session.getPageSize(), out, PagePass(), 50);
        ASSERT_TRUE(r.ok) << qPrintable(r.message);
        ASSERT_EQ(r.warnings.size(), 1);
        EXPECT_TRUE(r.warnings[0].contains(QString::fromLatin1(c.name))) << qPrintable(r.warnings[0]);
        const QImage page(out);
        EXPECT_TRUE(near(page.pixel(100, 150), Qt::red, 16));
        // Neither blue nor the decoder's grey for the missing part.
        EXPECT_FALSE(near(page.pixel(300, 150), Qt::blue, 60));
        EXPECT_FALSE(near(page.pixel(300, 250), QColor(128, 128, 128), 30));
    }
}
