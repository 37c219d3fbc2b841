// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/focus_cache.h"
#include "cli/cli_in_process.h"
#include "support/test_photos.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// A tall grey photo whose only subject, a red disc on a yellow square, sits near its top.
QString writeSubjectAtTop(const QTemporaryDir& dir, const QString& name = QStringLiteral("subject.png"),
                          int scale = 1) {
    QImage img(200 * scale, 400 * scale, QImage::Format_RGB32);
    img.fill(QColor(128, 128, 128));
    QPainter p(&img);
    p.scale(scale, scale);
    p.fillRect(QRect(60, 20, 80, 80), QColor(250, 220, 40));
    p.setBrush(Qt::red);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(75, 35, 50, 50));
    p.end();
    const QString path = dir.filePath(name);
    img.save(path);
    return path;
}

int redPixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qRed(img.pixel(x, y)) > 200 && qGreen(img.pixel(x, y)) < 60 ? 1 : 0;
    return n;
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(CliFraming, SmartCropsKeepTheSubjectAndCentreCropsItsMiddle) {
    QTemporaryDir dir;
    const QString photo = writeSubjectAtTop(dir);
    // One wide 400 x 100 cell: the photo is cut to a 200 x 50 band of itself.
    auto page = [&](const QStringList& framing) {
        const QString out = dir.filePath(QStringLiteral("page%1.png").arg(framing.join('-')));
        const CliRun r = run(QStringList{"-q", "-o", out, "--rows", "1", "--cols", "1", "--page", "400x100",
                                         "--spacing", "0"} +
                             framing + QStringList{photo});
        EXPECT_EQ(r.code, kExitOk) << qPrintable(r.err);
        return QImage(out).convertToFormat(QImage::Format_RGB32);
    };
    const QImage smart = page({});
    const QImage named = page({"--framing", "smart"});
    const QImage centred = page({"--framing", "centre"});
    ASSERT_EQ(smart.size(), QSize(400, 100));
    EXPECT_EQ(smart, named) << "smart is the default";
    // The middle of the photo is plain grey; the smart crop shows the disc.
    EXPECT_EQ(redPixels(centred), 0);
    EXPECT_GT(redPixels(smart), 1000);
    // What was found is kept: a second run looks at nothing and draws the same page.
    EXPECT_FALSE(QDir(qEnvironmentVariable("XDG_CACHE_HOME") + "/tessaly/focus").isEmpty());
    EXPECT_EQ(page({}), smart);

    const CliRun bad = run({"-o", dir.filePath("x.png"), "--framing", "left", photo});
    EXPECT_EQ(bad.code, kExitUsage);
    EXPECT_TRUE(bad.err.contains("smart or centre")) << qPrintable(bad.err);
}

// tessaly-cli looks at photos missing from the focus cache as it decodes them for the page. The
// page is the one a second run draws from the answers kept (framed before drawing), byte for
// byte; and a photo small enough to be looked at whole gets the same answer as when it is looked
// at before the page is drawn (as for --save-project). A large JPEG (looked at from the page's
// decode, reduced), a small one and a PNG.
TEST(CliFraming, PhotosLookedAtWhileThePageIsDrawnFrameAsWhenLookedAtBefore) {
    QTemporaryDir dir;
    const QStringList photos{writeSubjectAtTop(dir, "large.jpg", 17), writeSubjectAtTop(dir, "small.jpg"),
                             writeSubjectAtTop(dir)};
    const QByteArray cacheWas = qgetenv("XDG_CACHE_HOME");
    // Three wide cells: each photo is cut to a band of itself.
    auto page = [&](const QString& name, const QString& cache, const QStringList& extra) {
        qputenv("XDG_CACHE_HOME", dir.filePath(cache).toUtf8());
        const QString out = dir.filePath(name);
        const CliRun r = run(QStringList{"-q", "-o", out, "--rows", "1", "--cols", "3", "--page", "1200x200",
                                         "--spacing", "0"} +
                             extra + photos);
        qputenv("XDG_CACHE_HOME", cacheWas);
        EXPECT_EQ(r.code, kExitOk) << qPrintable(r.err);
        return out;
    };
    const QString drawn = page("drawn.png", "a", {});
    const QDir kept(dir.filePath("a/tessaly/focus"));
    EXPECT_EQ(kept.entryList(QDir::Files).size(), 3);
    EXPECT_EQ(bytesOf(page("again.png", "a", {})), bytesOf(drawn));
    // Every crop shows its subject: the large photo's too.
    const QImage picture(drawn);
    for (int cell = 0; cell < 3; ++cell)
        EXPECT_GT(redPixels(picture.copy(cell * 400, 0, 400, 200)), 300) << "cell " << cell;

    page("before.png", "b", {"--save-project", dir.filePath("p.tsp")});
    for (int i = 1; i < 3; ++i) {
        const std::optional<PhotoFocus> looked = FocusCache(dir.filePath("a/tessaly/focus")).find(photos[i]);
        ASSERT_TRUE(looked) << qPrintable(photos[i]);
        EXPECT_EQ(looked, FocusCache(dir.filePath("b/tessaly/focus")).find(photos[i]))
            << qPrintable(photos[i]);
    }
}
