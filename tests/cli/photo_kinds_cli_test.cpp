// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_run.h"
#include "support/photo_kinds_fixtures.h"
#include "support/test_photos.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

struct Made {
    int code;
    QString err;
    QImage page;
};

// One photo fills a single 320x240 cell with no spacing, so page pixels line up with the source
// image. Only the error text is kept, after a flush.
Made make(const QStringList& photos, const QString& out) {
    QString o, e;
    QTextStream os(&o), es(&e);
    const int code = runCliArguments(
        QStringList{"--rows", "1", "--cols", "1", "--page", "320x240", "--spacing", "0", "-o", out} + photos,
        os, es);
    es.flush();
    return {code, e, QImage(out)};
}

} // namespace

// The table, row by row: each kind fills its cell the right way up, without a word,
// named for its kind or not; a text file under a photo's name is a blank cell with the reason.
TEST(PhotoKindsCli, EveryKindFillsItsCellUpright) {
    QTemporaryDir dir;
    const QImage source = quadrantImage(QSize(320, 240));
    for (const char* name :
         {"q.heic", "q.avif", "q.webp", "q.jxl", "q.dng", "q.svg", "q.ico", "q.jfif", "heic.png"}) {
        SCOPED_TRACE(name);
        QString path = encodePhoto(dir, QString::fromLatin1(name), source);
        // heic.png gets HEIC contents under a .png name, so the kind must be read from the
        // content.
        if (QByteArray(name) == "heic.png") {
            const QString heic = encodePhoto(dir, "renamed.heic", source);
            QFile::remove(path);
            ASSERT_TRUE(QFile::rename(heic, path));
        }
        ASSERT_FALSE(path.isEmpty());
        const Made m = make({path}, dir.filePath("out.png"));
        EXPECT_EQ(m.code, 0);
        EXPECT_FALSE(m.err.contains("warning")) << qPrintable(m.err);
        ASSERT_EQ(m.page.size(), QSize(320, 240));
        // The raw camera format gets a wider colour tolerance than the other kinds.
        const int tolerance = QByteArray(name).endsWith("dng") ? 70 : 16;
        EXPECT_TRUE(near(m.page.pixel(60, 60), QColor(Qt::red), tolerance));
        // Because the cell covers the whole page, a page pixel should match the source at the same
        // point.
        EXPECT_TRUE(near(m.page.pixel(260, 180), source.pixelColor(260, 180), tolerance));
    }
    // A text file named .jpg must be reported as unreadable, with the reason, in the error text.
    const QString text = writeBytes(dir, "text.jpg", "just words\n");
    const Made m = make({text}, dir.filePath("out.png"));
    EXPECT_TRUE(m.err.contains("cannot read \"" + text + "\" (not a picture Tessaly reads)"))
        << qPrintable(m.err);
}

TEST(PhotoKindsCli, TheFolderOptionTakesEveryKind) {
    QTemporaryDir dir, out;
    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(Qt::red);
    for (const char* name : {"a.heic", "b.avif", "c.webp", "d.jxl", "e.dng", "f.svg"})
        ASSERT_FALSE(encodePhoto(dir, QString::fromLatin1(name), red).isEmpty()) << name;
    QString o, e;
    QTextStream os(&o), es(&e);
    const QString page = out.filePath("page.png");
    const int code = runCliArguments({"--rows", "1", "--cols", "6", "--page", "600x100", "--spacing", "0",
                                      "--folder", dir.path(), "-o", page},
                                     os, es);
    es.flush();
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(e.contains("warning")) << qPrintable(e);
    const QImage img(page);
    ASSERT_FALSE(img.isNull());
    // Six cells 100 pixels wide across a 600x100 page have centres at 50 + 100 × i. Each must be
    // red, which shows every kind was read from the folder.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(near(img.pixel(50 + 100 * i, 50), QColor(Qt::red), 70)) << "cell " << i;
}
