// SPDX-License-Identifier: GPL-3.0-or-later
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
QString writeSubjectAtTop(const QTemporaryDir& dir) {
    QImage img(200, 400, QImage::Format_RGB32);
    img.fill(QColor(128, 128, 128));
    QPainter p(&img);
    p.fillRect(QRect(60, 20, 80, 80), QColor(250, 220, 40));
    p.setBrush(Qt::red);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(75, 35, 50, 50));
    p.end();
    const QString path = dir.filePath("subject.png");
    img.save(path);
    return path;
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
    auto reds = [](const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += qRed(img.pixel(x, y)) > 200 && qGreen(img.pixel(x, y)) < 60 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(reds(centred), 0);
    EXPECT_GT(reds(smart), 1000);
    // What was found is kept: a second run looks at nothing and draws the same page.
    EXPECT_FALSE(QDir(qEnvironmentVariable("XDG_CACHE_HOME") + "/tessaly/focus").isEmpty());
    EXPECT_EQ(page({}), smart);

    const CliRun bad = run({"-o", dir.filePath("x.png"), "--framing", "left", photo});
    EXPECT_EQ(bad.code, kExitUsage);
    EXPECT_TRUE(bad.err.contains("smart or centre")) << qPrintable(bad.err);
}
