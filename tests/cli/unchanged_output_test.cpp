// SPDX-License-Identifier: GPL-3.0-or-later
// The collage maker's pages for a table of seeded commands, against reference pages kept in
// tests/cli/golden. A change that moves code must not move a pixel; one that means to change
// the output renews the references with TESSALY_UPDATE_GOLDEN=1 and says why. The pages are made
// with centred crops, as they were before smart framing: switched off, it changes nothing.
#include "cli/cli_run.h"
#include "support/test_photos.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// One seeded command: a reference name, its options with @ placeholders for the photos, and the
// output extension, which chooses the written format.
struct Case {
    const char* name;
    const char* args;
    const char* ext;
};

// Every style, counts, margins, spacing, each background, shadows, frames, captions, formats.
const Case kCases[] = {
    {"grid", "--rows 2 --cols 3 --page 240x180 --shadow 4,4 @ALL", "png"},
    {"classic", "--style classic --count 5 --spacing 8 --page 240x200 @ALL", "png"},
    {"free", "--style free --count 4 --page 260x180 --border 3 --border-color red --shadow 3,3 @ALL", "png"},
    {"circular", "--style circular --count 8 --fill --page 220x220 @ALL", "png"},
    {"heart", "--style heart --count 12 --fill --page 240x220 --shadow 2,-3 @ALL", "png"},
    {"margins", "--rows 3 --cols 3 --margins 10,20,30,5 --spacing 0 --background navy --page 240x180 @ALL",
     "png"},
    {"pattern", "--style classic --count 4 --transparent --pattern @TILE --page 200x160 @ALL", "png"},
    {"picture", "--style free --count 3 --background-image @B --no-border --page 240x180 @ALL", "png"},
    {"caption",
     "--rows 1 --cols 2 --page 260x160 --text Hello\\nWorld --text-at 20,30 --font-size 28 --bold "
     "--text-box yellow,120 --align center --text-shadow 2,2 --text-shadow-color blue @ALL",
     "png"},
    {"view", "--style classic --count 6 --fill --view 200x150 --page 300x225 @ALL", "png"},
    {"jpeg", "--style classic --count 4 --shadow 5,5 --page 200x150 @ALL", "jpg"},
    {"gif", "--rows 2 --cols 2 --page 160x120 --transparent @ALL", "gif"},
    {"bmp", "--rows 1 --cols 3 --page 180x90 @ALL", "bmp"},
    {"tiff", "--style free --count 2 --page 160x120 @ALL", "tif"},
};

// References live in the source tree, not the build folder, so an update run rewrites the kept
// pages.
QString goldenDir() {
    return QStringLiteral(TESSALY_SOURCE_DIR "/tests/cli/golden");
}

} // namespace

TEST(UnchangedOutput, SeededCommandsDrawTheirReferencePages) {
    QTemporaryDir dir;
    const QString a = writeQuadrantPhoto(dir, "a.jpg", {320, 240});
    const QString b = dir.filePath("b.png");
    ASSERT_TRUE(detailedImage({300, 400}).save(b));
    const QString c = writeSolidPhoto(dir, "c.bmp", {200, 120}, QColor(30, 140, 90));
    const QString tile = dir.filePath("tile.png");
    ASSERT_TRUE(detailedImage({24, 24}).save(tile));
    const bool update = qEnvironmentVariableIsSet("TESSALY_UPDATE_GOLDEN");

    for (const Case& k : kCases) {
        SCOPED_TRACE(k.name);
        const QString out = dir.filePath(QStringLiteral("%1.%2").arg(k.name, k.ext));
        QString line = QString::fromLatin1(k.args);
        // @ALL becomes the three photos, @TILE the small detailed tile and @B the detailed
        // portrait used as background picture.
        line.replace("@ALL", QStringList{a, b, c}.join(' ')).replace("@TILE", tile).replace("@B", b);
        QStringList args = line.split(' ', Qt::SkipEmptyParts);
        // The backslash-n pairs become real line breaks only after the split on spaces, so
        // captions keep their line breaks.
        for (QString& arg : args)
            arg.replace("\\n", "\n");
        // Every case shares -q, seed 7 and centred framing, so each layout comes out the same on
        // every run.
        args = QStringList{"-q", "--seed", "7", "--framing", "centre", "-o", out} + args;
        QString o, e;
        QTextStream os(&o), es(&e);
        ASSERT_EQ(runCliArguments(args, os, es), 0) << e.toStdString();

        // Converting to ARGB32 lets JPEG, GIF, BMP and TIFF output be compared with PNG references
        // in one pixel format.
        const QImage made = QImage(out).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(made.isNull());
        const QString ref = QStringLiteral("%1/%2.png").arg(goldenDir(), k.name);
        // With TESSALY_UPDATE_GOLDEN set, each page replaces its reference and the comparison is
        // skipped.
        if (update) {
            QDir().mkpath(goldenDir());
            ASSERT_TRUE(made.save(ref));
            continue;
        }
        const QImage expected = QImage(ref).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(expected.isNull()) << "no reference " << ref.toStdString();
        ASSERT_EQ(made.size(), expected.size());
        // A small mean difference is tolerated rather than requiring exact equality.
        EXPECT_LT(meanDifference(made, expected), 0.05) << "the page moved from its reference";
    }
}
