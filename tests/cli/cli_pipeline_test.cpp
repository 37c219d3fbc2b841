// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_in_process.h"
#include "cli/cli_run.h"
#include "cli/photo_list.h"
#include "support/test_photos.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Runs a shell pipeline with $CLI naming the program, from `dir`.
struct ShellRun {
    int code;
    QByteArray out, err;
};
// Runs `script` with `bash -c` from `dir`, with $CLI set to the program's path and TESSALY_DEBUG
// removed, so the run does not depend on whether the caller's environment sets it. It waits up to
// 120 seconds and reads both streams only after that wait.
ShellRun shell(const QTemporaryDir& dir, const QString& script) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CLI", TESSALY_CLI_PATH);
    env.remove("TESSALY_DEBUG");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    // With pipefail the script's exit code is the last non-zero stage of a pipeline, so a failing
    // program is not hidden behind a later stage such as `head` or `od` that succeeds.
    p.start("bash", {"-c", "set -o pipefail; " + script});
    p.waitForFinished(120000);
    // A crash gives -1 rather than an exit code, so it can never match an expected code.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// Counts the error lines that begin with the program's own "tessaly-cli: " prefix. For example,
// "warning: cannot read x\ntessaly-cli: none of ..." counts 1, since warnings have another prefix.
int failureLines(const QString& err) {
    return int(err.split('\n').filter(QRegularExpression("^tessaly-cli: ")).size());
}

} // namespace

// Each command line: its exit code, the words of its message, and whether the page was written.
TEST(CliPipeline, CommandLinesExitHonestly) {
    QTemporaryDir dir;
    const QString a = writeSolidPhoto(dir, "a.png", {60, 40}, Qt::red);
    const QString b = writeSolidPhoto(dir, "b.png", {60, 40}, Qt::green);
    const QString c = writeSolidPhoto(dir, "c.png", {60, 40}, Qt::blue);
    // Neither file holds image data, whatever its extension says.
    const QString bad = writeBytes(dir, "bad.jpg", "not a photo");
    const QString bad2 = writeBytes(dir, "bad2.png", "nor this");
    QFile whole(writeSolidPhoto(dir, "whole.jpg", {600, 400}, Qt::red));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // The first 700 bytes of a real 600 x 400 JPEG: the header can be read, but the pixel data is
    // cut. The case comment below calls this kind of photo "found only as the page is drawn".
    const QByteArray head = whole.read(700);
    const QString cut = writeBytes(dir, "cut.jpg", head), cut2 = writeBytes(dir, "cut2.jpg", head);
    // The top of `nested` holds only a subfolder; the one photo sits two levels down, so
    // `--folder` finds it only with -r.
    ASSERT_TRUE(QDir(dir.path()).mkpath("nested/deeper"));
    ASSERT_TRUE(QFile::copy(a, dir.filePath("nested/deeper/a.png")));
    const QString out = dir.filePath("out.png");
    const QString nested = dir.filePath("nested");
    // Two cells on a 200 x 100 page, so a third photo is left over.
    const QString grid[] = {"--page", "200x100", "--rows", "1", "--cols", "2"};
    const QStringList g(std::begin(grid), std::end(grid));
    struct Case {
        QStringList args;
        int code;
        QString says; // in the error stream; empty: nothing at all is said
        // Whether `out` exists after the run. Some cases expect a written page together with a
        // failing code.
        bool written;
    };
    const Case cases[] = {
        {g, kExitEmpty, "no photo was given", false},
        {g + QStringList{"--allow-empty"}, kExitOk, "", true},
        {g + QStringList{bad}, kExitEmpty, "the photo could not be read", false},
        {g + QStringList{bad, bad2}, kExitEmpty, "none of the 2 photos could be read", false},
        {g + QStringList{bad, bad2, "--allow-empty"}, kExitOk, "cannot read", true},
        {g + QStringList{bad, a}, kExitOk, "cannot read", true},
        // Headers that read while the data does not: found only as the page is drawn.
        {g + QStringList{cut, cut2}, kExitEmpty, "none of the photos placed could be read", true},
        {g + QStringList{cut, a}, kExitOk, "cannot read", true},
        {g + QStringList{a, b, c}, kExitOk, "1 photo did not fit (2 cells): " + c, true},
        {g + QStringList{"--folder", nested}, kExitEmpty, "holds no photo, only subfolders", false},
        {g + QStringList{"--folder", nested, "-r"}, kExitOk, "", true},
        {g + QStringList{"--spacing", "100", a}, kExitEmpty, "the spacing 100", true},
        {g + QStringList{"@" + dir.filePath("absent.txt")}, kExitUsage, "cannot read the list", false},
        {g + QStringList{"--quality", "0", a}, kExitUsage, "1..100", false},
        {g + QStringList{"--dpi", "10", a}, kExitUsage, "18..4800", false},
        {g + QStringList{"--sort", "size", a}, kExitUsage, "name, date or random", false},
        {g + QStringList{"--per-page", "2", "--pages", "2", a}, kExitUsage, "exclude each other", false},
        {{"-o", "-", a}, kExitUsage, "--format", false},
        {{"-o", "-", "--format", "png", "--json", a}, kExitUsage, "--json=FILE", false},
        {{"-o", "x.webp", "--format", "webp", a}, kExitUsage, "jpg, jpeg", false},
        {g + QStringList{"--keep-template-photos", a}, kExitUsage, "needs a project", false},
        {g + QStringList{"--per-page", "3", a}, kExitUsage, "do not fit the 2 cells", false},
    };
    for (const Case& k : cases) {
        // Cases that name their own -o (standard output) keep it; all others write to `out`.
        const QStringList args = k.args.contains("-o") ? k.args : QStringList{"-o", out} + k.args;
        SCOPED_TRACE(args.join(' ').toStdString());
        // Removing the old page first makes `written` reflect this run only.
        QFile::remove(out);
        const CliRun r = run(args);
        EXPECT_EQ(r.code, k.code) << r.err.toStdString();
        // An empty `says` demands a completely silent error stream, not just any text.
        if (!k.says.isEmpty())
            EXPECT_TRUE(r.err.contains(k.says)) << r.err.toStdString();
        else
            EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        // A failure says so in exactly one line of its own.
        EXPECT_EQ(failureLines(r.err), k.code == kExitOk ? 0 : 1) << r.err.toStdString();
        // The file must exist exactly when `written` says so.
        EXPECT_EQ(QFile::exists(out), k.written);
    }
    // A failed run leaves an earlier page where it was.
    ASSERT_EQ(run(QStringList{"-o", out} + g + QStringList{a}).code, kExitOk);
    // The bytes of a page from a successful run, kept to compare after a failing run that names
    // the same output.
    const QByteArray before = [&] {
        QFile f(out);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // Only an unreadable photo: the run fails with kExitEmpty, and the check below expects the
    // earlier page byte for byte.
    EXPECT_EQ(run(QStringList{"-o", out} + g + QStringList{bad}).code, kExitEmpty);
    QFile after(out);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

// Photo lists from `@file`, --photos-from and standard input must keep the order they are given
// in.
TEST(CliPipeline, ListsFromFilesAndStandardInputKeepTheirOrder) {
    QTemporaryDir dir;
    const QString red = writeSolidPhoto(dir, "r.png", {60, 60}, Qt::red);
    const QString blue = writeSolidPhoto(dir, "b.png", {60, 60}, Qt::blue);
    const QString yellow = writeSolidPhoto(dir, "y.png", {60, 60}, Qt::yellow);
    // The list uses CRLF and has a blank line; the splitPathList check at the end expects the `\r`
    // dropped and empty lines skipped.
    const QString list = writeBytes(dir, "list.txt", (blue + "\r\n\n" + red + "\n").toUtf8());
    const QString out = dir.filePath("out.png");
    // Three 100 x 100 cells with no spacing on a green background, so cell i is sampled at x = 50
    // + 100 i. An unfilled cell shows green.
    const QStringList page{"-o",     out, "--page",    "300x100", "--rows",       "1",
                           "--cols", "3", "--spacing", "0",       "--background", "#00ff00"};
    struct Case {
        QStringList args;
        QByteArray input;
        QColor cells[3];
    };
    // `@list` expands in place and --photos-from comes after the positional yellow. `-` reads
    // newline-separated names and `-0 -` NUL-separated ones. Each of the last three cases expects
    // green in the cells it does not fill.
    const Case cases[] = {
        {{"@" + list, yellow}, {}, {Qt::blue, Qt::red, Qt::yellow}},
        {{yellow, "--photos-from", list}, {}, {Qt::yellow, Qt::blue, Qt::red}},
        {{"-"}, (red + "\n" + yellow).toUtf8(), {Qt::red, Qt::yellow, Qt::green}},
        {{"-0", "-"}, (yellow + '\0' + red + '\0').toUtf8(), {Qt::yellow, Qt::red, Qt::green}},
        {{"--", "-", red}, {}, {Qt::green, Qt::red, Qt::green}}, // after --, "-" is a file name
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.args.join(' ').toStdString());
        // A null input (`{}`) makes run() leave standard input alone; any other bytes stand in for
        // it.
        const CliRun r = run(page + k.args, k.input);
        const QImage img(out);
        // A missing page stops this case, since sampling a null image would only produce noise.
        ASSERT_FALSE(img.isNull()) << r.err.toStdString();
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(near(img.pixel(50 + 100 * i, 50), k.cells[i])) << i;
    }
    // Newline mode splits on `\n`, drops the `\r` of CRLF and empty lines, and keeps spaces inside
    // a name.
    EXPECT_EQ(splitPathList(QByteArray("a\r\n\nb c\n"), false), QStringList({"a", "b c"}));
    // The explicit length 5 keeps the embedded NUL in the bytes. In NUL mode a newline is part of
    // the name ("a\nb").
    EXPECT_EQ(splitPathList(QByteArray("a\nb\0c", 5), true), QStringList({"a\nb", "c"}));
}

// The names include a space and a newline, which only NUL-separated lists carry intact through a
// pipe.
TEST(CliPipeline, FindPrint0PipesIntoAPageOnStandardOutput) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("in/sub"));
    writeSolidPhoto(dir, "in/a photo.png", {60, 60}, Qt::red);
    writeSolidPhoto(dir, "in/sub/line\nbreak.png", {60, 60}, Qt::blue);
    // `sort -z` fixes the order: "in/a photo.png" sorts before "in/sub/...", so red is expected
    // left and blue right.
    const ShellRun r = shell(dir, "find in -name '*.png' -print0 | sort -z | "
                                  "\"$CLI\" -0 - -o - --format png --page 200x100 --rows 1 --cols 2 "
                                  "--spacing 0 > page.png");
    ASSERT_EQ(r.code, 0) << r.err.constData();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.constData(); // no progress lines into a pipe or file
    const QImage page(dir.filePath("page.png"));
    // The page written to standard output must decode at the size asked for.
    ASSERT_EQ(page.size(), QSize(200, 100));
    EXPECT_TRUE(near(page.pixel(50, 50), Qt::red));
    EXPECT_TRUE(near(page.pixel(150, 50), Qt::blue));
    // A JPEG to standard output, and nothing at all there when the page fails.
    const ShellRun jpeg =
        shell(dir, "\"$CLI\" -o - --format jpg --quality 50 'in/a photo.png' | head -c 3 | od -An -tx1");
    EXPECT_EQ(jpeg.out.simplified(), "ff d8 ff");
    // No photos and no --allow-empty, so the run fails. The report goes to a file, so standard
    // output must stay empty.
    const ShellRun empty = shell(dir, "\"$CLI\" -o - --format png --json=report.json");
    EXPECT_EQ(empty.code, kExitEmpty);
    EXPECT_TRUE(empty.out.isEmpty());
}

TEST(CliPipeline, JsonReportsPagesPhotosAndWarnings) {
    QTemporaryDir dir;
    const QString a = writeSolidPhoto(dir, "a.png", {60, 40}, Qt::red);
    const QString b = writeSolidPhoto(dir, "b.png", {60, 40}, Qt::green);
    const QString c = writeSolidPhoto(dir, "c.png", {60, 40}, Qt::blue);
    const QString bad = writeBytes(dir, "bad.jpg", "junk");
    const QString out = dir.filePath("out.jpg");
    // Four photos into three cells. The checks below expect a and b placed, c reported as not
    // fitted, and two warnings.
    const QStringList args{"-o", out, "--page", "300x100", "--rows", "1", "--cols", "3", "-q", a, bad, b, c};
    // A bare --json writes the report to standard output, which is parsed here.
    const CliRun r = run(args + QStringList{"--json"});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()); // -q keeps the warnings off the terminal, not out of the report
    const QJsonObject report = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(report["exit"].toInt(), 0);
    EXPECT_EQ(report["photos_given"].toInt(), 4);
    EXPECT_EQ(report["photos_placed"].toInt(), 2);
    EXPECT_EQ(report["photos_not_fitted"].toArray(), QJsonArray({c}));
    EXPECT_EQ(report["warnings"].toArray().size(), 2);
    EXPECT_EQ(report["files"].toArray(), QJsonArray({out}));
    // One entry per page, holding its cell count and pixel width.
    const QJsonObject page = report["pages"].toArray().at(0).toObject();
    EXPECT_EQ(page["cells"].toInt(), 3);
    EXPECT_EQ(page["width"].toInt(), 300);
    // To a file, also when the run fails.
    const QString json = dir.filePath("r.json");
    // The report file is written even though the run fails, and it carries the exit code and the
    // error text.
    EXPECT_EQ(run({"-o", out, "--json=" + json, bad}).code, kExitEmpty);
    QFile f(json);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject failed = QJsonDocument::fromJson(f.readAll()).object();
    EXPECT_EQ(failed["exit"].toInt(), kExitEmpty);
    EXPECT_TRUE(failed["error"].toString().contains("could not be read"));
}

TEST(CliPipeline, FoldersWalkInNaturalOrderAndSortOnRequest) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("f/sub"));
    // The only black photo is in a hidden folder; no expected cell is black, so hidden folders are
    // skipped.
    ASSERT_TRUE(QDir(dir.path()).mkpath("f/.hidden"));
    writeSolidPhoto(dir, "f/img10.png", {60, 60}, Qt::blue);
    writeSolidPhoto(dir, "f/img2.png", {60, 60}, Qt::red);
    writeSolidPhoto(dir, "f/sub/img1.png", {60, 60}, Qt::yellow);
    writeSolidPhoto(dir, "f/.hidden/x.png", {60, 60}, Qt::black);
    // A link back up is walked once.
    ASSERT_EQ(QFile::link(dir.filePath("f"), dir.filePath("f/sub/loop")), true);
    const QString out = dir.filePath("out.png");
    const QStringList page{
        "-o", out,         "--page", "400x100",      "--rows",  "1",        "--cols",
        "4",  "--spacing", "0",      "--background", "#00ff00", "--folder", dir.filePath("f"),
        "-r"};
    struct Case {
        QStringList extra;
        QColor cells[4];
    };
    // By default a folder's own files come first in natural order (img2, img10), then its
    // subfolder. `--sort name` puts sub/img1 first, because it orders by file name.
    const Case cases[] = {
        {{}, {Qt::red, Qt::blue, Qt::yellow, Qt::green}},
        {{"--sort", "name"}, {Qt::yellow, Qt::red, Qt::blue, Qt::green}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.extra.join(' ').toStdString());
        const CliRun r = run(page + k.extra);
        ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
        const QImage img(out);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(near(img.pixel(50 + 100 * i, 50), k.cells[i])) << i;
    }
    // Random order follows the seed.
    auto order = [&](const char* seed) {
        run(page + QStringList{"--sort", "random", "--seed", seed});
        const QImage img(out);
        return QList<QRgb>{img.pixel(50, 50), img.pixel(150, 50), img.pixel(250, 50)};
    };
    EXPECT_EQ(order("5"), order("5"));

    // Digit runs compare by value (2 < 10, 007 < 8), and a prefix sorts before its extension (a <
    // a1).
    const std::pair<const char*, const char*> less[] = {
        {"img2", "img10"}, {"IMG1", "img2"}, {"a", "a1"}, {"img007", "img8"}, {"x1y2", "x1y10"}};
    // Checking both directions shows the order is strict, not merely non-decreasing.
    for (const auto& [x, y] : less) {
        EXPECT_TRUE(naturalLess(x, y)) << x << " < " << y;
        EXPECT_FALSE(naturalLess(y, x)) << y << " < " << x;
    }
}

TEST(CliPipeline, JpegQualityChangesTheFile) {
    QTemporaryDir dir;
    // A detailed image, so that JPEG quality makes a clear difference in file size.
    const QImage detail = detailedImage({400, 300});
    const QString photo = dir.filePath("d.png");
    ASSERT_TRUE(detail.save(photo));
    auto sizeAt = [&](const QString& quality) {
        const QString out = dir.filePath("q" + quality + ".jpg");
        QStringList args{"-o", out, "--page", "800x600", "--rows", "1", "--cols", "1", photo};
        // An empty quality leaves the option out, to measure the default.
        if (!quality.isEmpty()) args += {"--quality", quality};
        EXPECT_EQ(run(args).code, kExitOk);
        return QFileInfo(out).size();
    };
    const qint64 best = sizeAt(""), low = sizeAt("20");
    EXPECT_GT(best, 0);
    // Quality 20 must come out at under half the size of the default.
    EXPECT_LT(low * 2, best);
    EXPECT_EQ(sizeAt("100"), best); // the default stays 100
}

TEST(CliPipeline, ProgressShowsOnATerminalOnly) {
    QTemporaryDir dir;
    writeSolidPhoto(dir, "a.png", {60, 60}, Qt::red);
    const QString args = "\"$CLI\" --page 200x100 --rows 1 --cols 2 a.png a.png";
    // script(1) gives the program a terminal.
    const ShellRun terminal = shell(dir, "script -qec '" + args + " -o t.png' /dev/null");
    EXPECT_EQ(terminal.code, 0);
    // The leading `\r` returns to the start of the line, so each progress line overwrites the one
    // before.
    EXPECT_TRUE(terminal.out.contains("\rdrawing cell 2 of 2")) << terminal.out.constData();
    // One photo per page with two photos gives a two-page PDF, which reports progress by page.
    const ShellRun book = shell(dir, "script -qec '" + args + " --per-page 1 -o b.pdf' /dev/null");
    EXPECT_TRUE(book.out.contains("\rpage 2 of 2")) << book.out.constData();
    // Standard error goes to a file and is then printed by `cat`; no progress may appear when it
    // is not a terminal.
    const ShellRun file = shell(dir, args + " -o f.png 2>err.txt; cat err.txt");
    EXPECT_EQ(file.code, 0);
    EXPECT_TRUE(file.out.isEmpty()) << file.out.constData();
}
