// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/image_io.h"
#include "model/page_size.h"
#include "render/cell_resampler.h"
#include "session/collage_session.h"
#include "session/collage_session_render.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QImageWriter>

#include <cmath>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// A picture made of waves: slow ones a downscale must keep, and fine ones (a period of three
// photo pixels) that a smaller page cannot show and a good downscale removes.
double slowWave(double x, double y, int channel) {
    return 60.0 * std::sin(2 * M_PI * (x / (97.0 + 13 * channel) + y / 131.0));
}
double fineWave(double x, double y) {
    return 40.0 * std::sin(2 * M_PI * x / 3.0) * std::cos(2 * M_PI * y / 3.1);
}

// The waves sampled at each pixel's centre, `scale` photo pixels to a pixel; the fine waves only
// where the pixels can show them.
QImage waves(QSize size, double scale) {
    QImage image(size, QImage::Format_RGB32);
    const bool fine = scale < 1.5;
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double cx = (x + 0.5) * scale, cy = (y + 0.5) * scale;
            const double f = fine ? fineWave(cx, cy) : 0.0;
            int c[3];
            for (int k = 0; k < 3; ++k)
                c[k] = std::clamp(int(std::lround(128 + slowWave(cx, cy, k) + f)), 0, 255);
            line[x] = qRgb(c[0], c[1], c[2]);
        }
    }
    return image;
}

// Peak signal-to-noise ratio of two same-sized pictures inside `area`.
double psnr(const QImage& a, const QImage& b, const QRect& area) {
    double sum = 0;
    qint64 n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                sum += double(d) * d;
            n += 3;
        }
    const double mse = sum / double(n);
    return mse <= 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

// A one-cell page of `page` pixels that the photo fills exactly, drawn by the export.
QImage onePhotoPage(const QString& photo, QSize page) {
    CollageSession session;
    session.setScreenArea(QRect());
    documentOf(session).clientWidth = page.width();
    documentOf(session).clientHeight = page.height();
    documentOf(session).pagePreset = kPresetCustom;
    documentOf(session).customWidth = page.width();
    documentOf(session).customHeight = page.height();
    documentOf(session).marginLeft = documentOf(session).marginTop = documentOf(session).marginRight =
        documentOf(session).marginBottom = 0;
    SessionTestAccess::waitingPhotos(session).push_back({photo, loadWorkingCopy(photo), 0, 0});
    SessionTestAccess::waitingPhotos(session).back().imageWidth =
        SessionTestAccess::waitingPhotos(session).back().image.width();
    SessionTestAccess::waitingPhotos(session).back().imageHeight =
        SessionTestAccess::waitingPhotos(session).back().image.height();
    session.enterGrid(1, 1, 0);
    QString error;
    const std::optional<QImage> out = renderPage(session, &error);
    return out ? *out : QImage();
}

} // namespace

// The export against a full-resolution decode downscaled ideally: the slow waves land where
// they belong (a pixel off costs some 10 dB here) and the fine ones are filtered away rather
// than folded into false patterns.
TEST(ExportQuality, PageIsCloseToAnIdealDownscaleOfTheFullPhoto) {
    struct Case {
        QSize photo;
        const char* name;
    };
    const QSize page(600, 400);
    const Case cases[] = {
        {{600, 400}, "same size"},
        {{1500, 1000}, "2.5 times smaller"},
        {{2400, 1600}, "4 times smaller"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("waves%1.png").arg(c.photo.width()));
        ASSERT_TRUE(waves(c.photo, 1.0).save(path));
        const QImage out = onePhotoPage(path, page);
        ASSERT_EQ(out.size(), page) << c.name;
        const QRect inside = QRect(QPoint(0, 0), page).adjusted(8, 8, -8, -8);
        const double scale = double(c.photo.width()) / page.width();
        const double quality = psnr(out, waves(page, scale), inside);
        EXPECT_GE(quality, 45.0) << c.name;
    }
}

// Each page pixel's centre maps back to the photo exactly: a photo drawn at its own size
// comes out unchanged, shifted by whole pixels where its place is whole. Both resamplers.
TEST(ExportQuality, ResamplerKeepsPixelsAtTheirOwnSize) {
    for (const auto resample : {&resampleOntoPage, &resampleOntoPageFast}) {
        SCOPED_TRACE(resample == &resampleOntoPage ? "float" : "fixed point");
        const QImage photo = waves({64, 48}, 1.0);
        AxisPlacement same{QRectF(10, 20, 64, 48), QRectF(0, 0, 200, 200)};
        const QImage out = resample(photo, same);
        ASSERT_EQ(out.size(), photo.size());
        EXPECT_EQ(out.offset(), QPoint(10, 20));
        EXPECT_LT(meanDifference(out, photo), 0.01);

        // The cell clips the photo; the pixels its edges cross are covered in part.
        AxisPlacement clipped{QRectF(0, 0, 64, 48), QRectF(4.25, 2.5, 20, 10)};
        const QImage part = resample(photo, clipped);
        ASSERT_EQ(QRect(part.offset(), part.size()), QRect(4, 2, 21, 11));
        EXPECT_LT(meanDifference(part.copy(1, 1, 19, 9).convertToFormat(QImage::Format_RGB32),
                                 photo.copy(5, 3, 19, 9)),
                  0.01);
        EXPECT_EQ(qAlpha(part.pixel(0, 5)), 191); // three quarters of the left column
        EXPECT_EQ(qAlpha(part.pixel(20, 5)), 64); // a quarter of the right one
        EXPECT_EQ(qAlpha(part.pixel(10, 0)), 128);
        EXPECT_EQ(qAlpha(part.pixel(0, 0)), 96); // 0.75 x 0.5
        EXPECT_EQ(qAlpha(part.pixel(10, 5)), 255);

        // Nothing shows: no picture.
        EXPECT_TRUE(resample(photo, {QRectF(0, 0, 64, 48), QRectF(100, 100, 5, 5)}).isNull());
    }
}

// The fixed-point resampler against the float one, reducing, enlarging and at fractional
// places: a level at most anywhere, a fraction of one on average.
TEST(ExportQuality, FixedPointResamplerMatchesTheFloatOne) {
    const QImage photo = detailedImage({301, 203});
    const struct {
        QRectF onPage;
        QRectF clip;
    } cases[] = {
        {{0, 0, 301, 203}, {0, 0, 400, 400}},               // same size
        {{3.3, 1.7, 231.0, 156.0}, {0, 0, 400, 400}},       // 1.3 times smaller, off the grid
        {{0, 0, 120.4, 81.2}, {10.5, 5.25, 90, 60}},        // 2.5 times smaller, clipped
        {{0, 0, 43, 29}, {0, 0, 43, 29}},                   // 7 times smaller
        {{-40.5, -20.25, 512, 345}, {0, 0, 300.5, 250.75}}, // 1.7 times larger, clipped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.onPage.width() << "x" << c.onPage.height());
        const AxisPlacement p{c.onPage, c.clip};
        const QImage exact = resampleOntoPage(photo, p);
        const QImage fast = resampleOntoPageFast(photo, p);
        ASSERT_EQ(fast.size(), exact.size());
        ASSERT_EQ(fast.offset(), exact.offset());
        ASSERT_EQ(fast.hasAlphaChannel(), exact.hasAlphaChannel());
        const QImage a = exact.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage b = fast.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        int worst = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb u = a.pixel(x, y), v = b.pixel(x, y);
                for (int d :
                     {qRed(u) - qRed(v), qGreen(u) - qGreen(v), qBlue(u) - qBlue(v), qAlpha(u) - qAlpha(v)})
                    worst = std::max(worst, std::abs(d));
            }
        EXPECT_LE(worst, 1);
        EXPECT_LT(meanDifference(a, b), 0.3);
    }
}
