// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_run.h"
#include "io/project_file.h"
#include "support/test_photos.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Only the exit code and error text are kept; standard output is thrown away.
struct CliRun {
    int code;
    QString err;
};

CliRun run(const QStringList& args) {
    QString out, err;
    QTextStream o(&out), e(&err);
    const int code = runCliArguments(args, o, e);
    // Only the error stream is flushed, because standard output is never read.
    e.flush();
    return {code, err};
}

// A landscape, a portrait and a four-colour JPEG, so cells of each shape are exercised.
QStringList photos(const QTemporaryDir& dir) {
    return {writeSolidPhoto(dir, "a.png", {80, 60}, Qt::red),
            writeSolidPhoto(dir, "b.png", {60, 80}, Qt::blue), writeQuadrantPhoto(dir, "c.jpg", {90, 90})};
}

} // namespace

TEST(CliProject, ASavedProjectRendersTheSamePageAsTheCollageThatWroteIt) {
    QTemporaryDir dir;
    const QStringList shots = photos(dir);
    const QString project = dir.filePath("made.tsp");
    const QString direct = dir.filePath("direct.png");
    // A grid, a classic collage and a heart with a shadow. The fixed seed makes the styles that
    // choose at random repeat.
    const QStringList styles[] = {{"--style", "grid", "--rows", "2", "--cols", "2"},
                                  {"--style", "classic", "--count", "5"},
                                  {"--style", "heart", "--count", "9", "--shadow", "4,4"}};
    for (const QStringList& style : styles) {
        SCOPED_TRACE(style.join(' ').toStdString());
        // One run both saves the project and draws the page, giving a reference for the page drawn
        // from the project alone.
        const CliRun made = run(QStringList{"--page", "640x480", "--seed", "5", "--margins", "10,10,10,10",
                                            "--text", "Hi", "--save-project", project, "-o", direct, "-q"} +
                                style + shots);
        ASSERT_EQ(made.code, 0) << made.err.toStdString();
        // A non-null document means the saved file reads back as a project.
        ASSERT_TRUE(readProject(project).document);

        const QString again = dir.filePath("again.png");
        // Only the project is given, so every setting must come from the file.
        const CliRun rendered = run({"-o", again, "-q", project});
        ASSERT_EQ(rendered.code, 0) << rendered.err.toStdString();
        const QImage a(direct), b(again);
        ASSERT_EQ(a.size(), QSize(640, 480));
        // The two pages must match pixel for pixel.
        EXPECT_EQ(a, b);
    }
}

TEST(CliProject, OptionsBesideAProjectOverrideItsOwn) {
    QTemporaryDir dir;
    const QString project = dir.filePath("p.tsp");
    // The project is saved with no -o, and the next line expects no image to be written.
    ASSERT_EQ(run(QStringList{"--page", "400x300", "--margins", "20,20,20,20", "--save-project", project} +
                  photos(dir))
                  .code,
              0);
    EXPECT_FALSE(QFile::exists(dir.filePath("p.png"))); // --save-project alone writes no image
    const QString out = dir.filePath("over.png");
    // A new background and page size are given beside the project and must win over its own.
    const CliRun r = run({"--background", "#00FF00", "--page", "800x600", "-o", out, project});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QImage img(out);
    EXPECT_EQ(img.size(), QSize(800, 600));
    // (3, 3) lies inside the project's 20-pixel margins, so it shows the overriding background
    // colour.
    EXPECT_TRUE(near(img.pixel(3, 3), Qt::green));
    EXPECT_TRUE(near(img.pixel(110, 90), Qt::red)); // the first photo stays in the first cell
}

TEST(CliProject, BadProjectsAndMixedInputsAreRefusedWithOneLine) {
    QTemporaryDir dir;
    // JSON cut off mid-object.
    const QString broken =
        writeBytes(dir, "broken.tsp", "{\"format\": \"tessaly-project\", \"version\": 1, ");
    // A format version above the one the program reads.
    const QString newer = writeBytes(dir, "newer.tsp", "{\"format\": \"tessaly-project\", \"version\": 7}");
    const QString photo = writeSolidPhoto(dir, "a.png", {20, 20}, Qt::red);
    struct Case {
        QStringList args;
        const char* says;
    };
    // Each mix must fail as a usage error whose single line names the cause, whatever else is on
    // the command line.
    const Case cases[] = {
        {{"-o", dir.filePath("o.png"), broken}, "not JSON"},
        {{"-o", dir.filePath("o.png"), newer}, "newer format"},
        {{"-o", dir.filePath("o.png"), dir.filePath("absent.tsp")}, "absent.tsp"},
        {{"-o", dir.filePath("o.png"), newer, photo}, "newer format"},
        {{"-o", dir.filePath("o.png"), newer, "--fill"}, "--fill cannot be used with a project"},
        {{"-o", dir.filePath("o.png"), newer, broken}, "only one project"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = run(c.args);
        EXPECT_EQ(r.code, kExitUsage);
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1);
        // A refused run must write no page at all.
        EXPECT_FALSE(QFile::exists(dir.filePath("o.png")));
    }
}
