// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_in_process.h"
#include "cli/cli_run.h"
#include "io/project_file.h"
#include "support/pdf_tools.h"
#include "support/test_photos.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {} // namespace

// Each argument list is wrong in one way: no output, an unknown extension, a number out of range,
// too few values, an unparsable value, an unknown option, a missing value or a missing folder. The
// loop requires the usage exit code and exactly one line of error text carrying the program's
// prefix, so a refused command prints neither usage text nor a stack of messages.
TEST(Cli, UsageErrorsExitWith2AndSayWhy) {
    const QStringList cases[] = {
        {"a.jpg"},                                 // no output
        {"-o", "out.webp", "a.jpg"},               // unknown format
        {"-o", "out.png", "--rows", "0"},          // out of range
        {"-o", "out.png", "--cols", "101"},        //
        {"-o", "out.png", "--margins", "1,2,3"},   // too few values
        {"-o", "out.png", "--spacing", "abc"},     //
        {"-o", "out.png", "--shadow", "31,0"},     //
        {"-o", "out.png", "--page", "100"},        //
        {"-o", "out.png", "--page", "40000x10"},   // too large a page
        {"-o", "out.png", "--preset", "40"},       // past the last preset
        {"-o", "out.png", "--background", "#zzz"}, //
        {"-o", "out.png", "--style", "spiral"},    //
        {"-o", "out.png", "--bogus"},              //
        {"-o"},                                    // missing value
        {"-o", "out.png", "--folder", "/no/such/dir"},
    };
    for (const QStringList& args : cases) {
        const CliRun r = run(args);
        EXPECT_EQ(r.code, kExitUsage) << qPrintable(args.join(' '));
        EXPECT_TRUE(r.err.startsWith("tessaly-cli: ")) << qPrintable(r.err);
        EXPECT_EQ(r.err.count('\n'), 1) << qPrintable(r.err);
    }
    // --help and --version succeed without -o, and the version text must appear on standard
    // output, not on the error stream.
    EXPECT_EQ(run({"--help"}).code, kExitOk);
    EXPECT_TRUE(run({"--version"}).out.contains("1.2.0"));
}

TEST(Cli, PhotosFillTheGridInOrderAndBadOnesStayBlank) {
    QTemporaryDir dir;
    const QString red = writeSolidPhoto(dir, "r.jpg", {300, 200}, Qt::red);
    const QString blue = writeSolidPhoto(dir, "b.png", {200, 300}, Qt::blue);
    const QString broken = writeBytes(dir, "broken.jpg", "not a jpeg");
    const QString out = dir.filePath("grid.PNG");
    // Three cells in one row take the photos in the order given. The broken file keeps its middle
    // slot rather than being skipped, which is why blue lands in the third cell, and the fourth
    // photo finds no cell.
    const CliRun r = run({"-o", out, "--rows", "1", "--cols", "3", "--page", "620x210", "--spacing", "5",
                          "--background", "#00ff00", red, broken, blue, red /* surplus: dropped */});
    EXPECT_EQ(r.code, kExitOk) << qPrintable(r.err);
    // The unreadable photo is reported by name, yet the exit code stays success.
    EXPECT_TRUE(r.err.contains("broken.jpg"));
    const QImage img(out);
    ASSERT_EQ(img.size(), QSize(620, 210));
    // W = (620 - 20) / 3 = 200: cells at x 5, 210, 415.
    EXPECT_TRUE(near(img.pixel(105, 105), Qt::red));
    EXPECT_TRUE(near(img.pixel(310, 105), Qt::green)); // blank cell: page shows through
    EXPECT_TRUE(near(img.pixel(515, 105), Qt::blue));
    // x 2 falls in the 5-pixel left spacing, so it shows the green background.
    EXPECT_TRUE(near(img.pixel(2, 105), Qt::green));
    EXPECT_TRUE(near(img.pixel(617, 105), Qt::green)); // leftover pixel at the right
}

TEST(Cli, ViewSizeScalesMarginsToThePage) {
    QTemporaryDir dir;
    const QString red = writeSolidPhoto(dir, "r.png", {100, 100}, Qt::red);
    const QString out = dir.filePath("m.bmp");
    // Preset 9 sets the page. The asserted 800x600 against the 400x300 view makes every view
    // measure count double on the page.
    const CliRun r = run({"-o", out, "-q", "--rows", "1", "--cols", "1", "--preset", "9", "--view", "400x300",
                          "--margins", "100,0,0,0", "--spacing", "0", red});
    EXPECT_EQ(r.code, kExitOk) << qPrintable(r.err);
    // With -q a successful run writes nothing at all to the error stream.
    EXPECT_TRUE(r.err.isEmpty());
    const QImage img(out);
    ASSERT_EQ(img.size(), QSize(800, 600));
    EXPECT_TRUE(near(img.pixel(190, 300), Qt::white)); // 100 view pixels = 200 page pixels
    // x 190 and x 210 straddle the photo's left edge, which shows that the first --margins value
    // acts on the left side.
    EXPECT_TRUE(near(img.pixel(210, 300), Qt::red));
}

TEST(Cli, FolderPhotosComeSortedByName) {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("in"));
    // b.png is written before a.png, so the result shows sorting by name rather than by creation
    // order.
    writeSolidPhoto(dir, "in/b.png", {50, 50}, Qt::blue);
    writeSolidPhoto(dir, "in/a.png", {50, 50}, Qt::red);
    // A text file in the folder must not make the run fail.
    writeBytes(dir, "in/notes.txt", "ignored");
    const QString out = dir.filePath("f.png");
    const CliRun r = run(
        {"-o", out, "-q", "--rows", "1", "--cols", "2", "--page", "210x105", "--folder", dir.filePath("in")});
    EXPECT_EQ(r.code, kExitOk) << qPrintable(r.err);
    const QImage img(out);
    EXPECT_TRUE(near(img.pixel(55, 52), Qt::red));
    EXPECT_TRUE(near(img.pixel(155, 52), Qt::blue));
}

TEST(Cli, UnwritableOutputExitsWith1) {
    QTemporaryDir dir;
    const QString blocker = writeBytes(dir, "file", "x");
    // The path runs through a regular file, so its folder can never exist. No photos are given,
    // yet the write failure, not an empty-collage code, decides the exit.
    const CliRun r = run({"-o", blocker + "/out.png", "-q"});
    EXPECT_EQ(r.code, kExitWriteFailed);
    EXPECT_TRUE(r.err.startsWith("tessaly-cli: "));
}

TEST(Cli, EveryStyleWritesAndASeedRepeatsTheCollage) {
    QTemporaryDir dir;
    QStringList photos;
    const QColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int i = 0; i < 4; ++i)
        photos.push_back(writeSolidPhoto(dir, QStringLiteral("p%1.png").arg(i), {120, 80}, colors[i]));
    // For each style the same seed is rendered twice and must give an identical page; --count 9
    // asks for more cells than the 4 photos.
    for (const char* style : {"grid", "classic", "free", "circular", "heart"}) {
        auto render = [&](const QString& name, const QString& seed) {
            const QString out = dir.filePath(name);
            QStringList args{"-q", "--style", style,     "--count", "9", "--seed",
                             seed, "--page",  "400x300", "-o",      out};
            args += photos;
            const CliRun r = run(args);
            EXPECT_EQ(r.code, kExitOk) << style << qPrintable(r.err);
            return QImage(out);
        };
        const QImage a = render(QStringLiteral("%1-a.png").arg(style), "17");
        const QImage b = render(QStringLiteral("%1-b.png").arg(style), "17");
        ASSERT_EQ(a.size(), QSize(400, 300)) << style;
        EXPECT_EQ(a, b) << style;
        // Something of the photos reached the page.
        int coloured = 0;
        // Sampling every 10 pixels gives 40 × 30 = 1200 probes. More than 10 of them clear of
        // white (tolerance 40) shows that photos were drawn.
        for (int y = 0; y < 300; y += 10)
            for (int x = 0; x < 400; x += 10)
                if (!near(a.pixel(x, y), Qt::white, 40)) ++coloured;
        EXPECT_GT(coloured, 10) << style;
        // Only the non-grid styles must change with another seed; the grid is not required to.
        if (QLatin1String(style) != QLatin1String("grid")) {
            EXPECT_NE(render(QStringLiteral("%1-c.png").arg(style), "18"), a) << style;
        }
    }
}

TEST(Cli, FitShowsEveryPhotoGivenWholeAndSavesTheStyle) {
    QTemporaryDir dir;
    const QStringList photos{writeSolidPhoto(dir, "r.png", {300, 200}, Qt::red),
                             writeSolidPhoto(dir, "b.png", {200, 300}, Qt::blue),
                             writeSolidPhoto(dir, "g.png", {600, 100}, Qt::green)};
    const QString out = dir.filePath("fit.png");
    const QString project = dir.filePath("fit.tsp");
    const CliRun r = run(QStringList{"-q", "--style", "fit", "--page", "800x600", "--spacing", "10",
                                     "--no-border", "-o", out, "--save-project", project} +
                         photos);
    ASSERT_EQ(r.code, kExitOk) << qPrintable(r.err);
    // The saved project is read back to check the style and the fit cells it records.
    const ProjectLoad loaded = readProject(project);
    ASSERT_TRUE(loaded.document) << qPrintable(loaded.error);
    const CollageDocument& d = *loaded.document;
    EXPECT_EQ(d.style, CollageStyle::Fit);
    ASSERT_EQ(d.fitCells.size(), 3u); // no --count: as many as the photos given
    const QImage img(out);
    ASSERT_EQ(img.size(), QSize(800, 600));
    const QColor colours[] = {Qt::red, Qt::blue, Qt::green};
    // Width over height of each photo is 300/200 = 1.5, 200/300 and 600/100 = 6, so each fit cell
    // must keep its photo's shape whole.
    const double shapes[] = {1.5, 2.0 / 3, 6.0};
    for (int i = 0; i < 3; ++i) {
        const Cell& c = d.fitCells[size_t(i)];
        // The tolerance allows about two pixels of rounding on the shorter side. For example, a
        // cell 100 pixels high with ratio 1.5 may be off by 1.5 × 2 / 100 = 0.03.
        EXPECT_NEAR(c.width / c.height, shapes[i], shapes[i] * 2 / std::min(c.width, c.height)) << i;
        const QPointF m = c.center();
        // The centre of each saved cell must show that cell's photo colour on the written page,
        // which ties the project file to the image.
        EXPECT_TRUE(near(img.pixel(int(m.x()), int(m.y())), colours[i])) << i;
    }
}

TEST(Cli, FillRepeatsPhotosAcrossAllCells) {
    QTemporaryDir dir;
    const QString red = writeSolidPhoto(dir, "r.png", {100, 100}, Qt::red);
    const QString out = dir.filePath("fill.png");
    const CliRun r = run(
        {"-q", "--fill", "--rows", "2", "--cols", "2", "--page", "210x210", "--seed", "3", "-o", out, red});
    EXPECT_EQ(r.code, kExitOk) << qPrintable(r.err);
    const QImage img(out);
    // The probes sit near the middles of the four cells of the 210x210 page.
    for (QPoint p : {QPoint(55, 55), QPoint(155, 55), QPoint(55, 155), QPoint(155, 155)})
        EXPECT_TRUE(near(img.pixel(p), Qt::red)) << p.x() << "," << p.y();
}

TEST(Cli, CaptionsReachEveryFormat) {
    QTemporaryDir dir;
    for (const char* ext : {"png", "jpg", "bmp", "gif", "tiff"}) {
        const QString out = dir.filePath(QStringLiteral("caption.%1").arg(ext));
        // The view is half the page, so --text-at 20,20 and the box land near page coordinates
        // 40,40, twice the view values.
        const CliRun r = run({"-q",
                              "--allow-empty",
                              "--page",
                              "800x400",
                              "--view",
                              "400x200",
                              "--rows",
                              "1",
                              "--cols",
                              "1",
                              "-o",
                              out,
                              "--text",
                              "Hello\\nWorld",
                              "--text-at",
                              "20,20",
                              "--font-size",
                              "30",
                              "--text-color",
                              "#ff0000",
                              "--text-box",
                              "#0000ff,255",
                              "--no-text-shadow"});
        ASSERT_EQ(r.code, kExitOk) << ext << qPrintable(r.err);
        const QImage img(out);
        ASSERT_EQ(img.size(), QSize(800, 400)) << ext;
        // The box at twice the view size: blue just inside its top-left corner, red ink inside.
        EXPECT_TRUE(near(img.pixel(44, 44), Qt::blue, 24)) << ext;
        // x,y 36 lies outside the box. The box therefore starts between 36 and 44 and was not
        // drawn at view scale, which would put its corner near 20.
        EXPECT_FALSE(near(img.pixel(36, 36), Qt::blue, 24)) << ext;
        // Counting over 200 red pixels inside the box area shows that the text itself is drawn in
        // every format, not only its box.
        int red = 0;
        for (int y = 40; y < 200; ++y)
            for (int x = 40; x < 300; ++x)
                if (near(img.pixel(x, y), Qt::red, 40)) ++red;
        EXPECT_GT(red, 200) << ext;
    }
    // A text style option without --text is refused, as are an unknown alignment and a text shadow
    // offset above its limit.
    EXPECT_EQ(run({"-o", "x.png", "--bold"}).code, kExitUsage);
    EXPECT_EQ(run({"-o", "x.png", "--text", "a", "--align", "middle"}).code, kExitUsage);
    EXPECT_EQ(run({"-o", "x.png", "--text", "a", "--text-shadow", "11,0"}).code, kExitUsage);
}

TEST(Cli, APdfIsOnePageOfThePagesProportionsWithItsCaptionAsText) {
    QTemporaryDir dir;
    const QString photo = writeSolidPhoto(dir, "g.png", {300, 200}, Qt::green);
    struct Case {
        QStringList page;
        QSizeF points; // the page's pixels at 300 dpi
    };
    const Case cases[] = {
        {{"--page", "1500x900"}, {360, 216}},
        {{"--page", "900x1500"}, {216, 360}},
        {{"--preset", "22"}, {595, 842}}, // A4 at 300 dpi
    };
    for (const Case& c : cases) {
        const QString out = dir.filePath("collage.PDF");
        // Every case reuses the same file name, so it is removed first; otherwise a leftover from
        // the previous case could pass the checks.
        QFile::remove(out);
        const CliRun r = run(c.page + QStringList{"-q", "--rows", "1", "--cols", "2", "-o", out, "--text",
                                                  "Summer 2024", "--font-size", "40", photo, photo});
        ASSERT_EQ(r.code, kExitOk) << qPrintable(r.err);
        EXPECT_EQ(pdfPageCount(out), 1) << qPrintable(c.page.join(' '));
        const QSizeF points = pdfPageSize(out);
        EXPECT_NEAR(points.width(), c.points.width(), 1.0) << qPrintable(c.page.join(' '));
        EXPECT_NEAR(points.height(), c.points.height(), 1.0) << qPrintable(c.page.join(' '));
        // The caption must be stored as text in the PDF, not only painted.
        EXPECT_TRUE(pdfText(out).contains("Summer 2024")) << qPrintable(c.page.join(' '));
        // Photos and page are drawn: green where the first cell is.
        const QImage raster = rasterizePdf(out, 30);
        ASSERT_FALSE(raster.isNull());
        // A quarter across and three quarters down lies in the left of the two cells, and both
        // cells hold the green photo.
        EXPECT_TRUE(near(raster.pixel(raster.width() / 4, raster.height() * 3 / 4), Qt::green, 24))
            << qPrintable(c.page.join(' '));
    }
}

TEST(Cli, UnreadableBackgroundIsWarnedAboutAndThePageStillWritten) {
    QTemporaryDir dir;
    const QString bad = writeBytes(dir, "bg.png", "not a picture");
    const QString good = writeSolidPhoto(dir, "p.png", {40, 40}, Qt::blue);
    const QString out = dir.filePath("bg.png.out.png");
    // --allow-empty lets a page with no photos succeed, so the only message left to check is the
    // background warning.
    CliRun r = run({"--page", "200x100", "--background-image", bad, "-o", out, "--allow-empty"});
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_TRUE(r.err.contains("cannot read the background picture")) << qPrintable(r.err);
    // A readable picture given as --pattern must not produce the same warning.
    r = run({"--page", "200x100", "--pattern", good, "-o", out});
    EXPECT_FALSE(r.err.contains("cannot read the background picture")) << qPrintable(r.err);
}

TEST(Cli, RefusedValuesSayWhatIsAllowed) {
    struct Case {
        QStringList args;
        const char* says;
    };
    // 30000x30000 is 900 megapixels, over the area limit even though each side is allowed, so the
    // message states both limits. 30001x10 breaks only the side limit, and 20000x20000 (400
    // megapixels) breaks only the area limit.
    const Case cases[] = {
        {{"--view", "30000x30000"}, "at most 30000 pixels a side and 250 megapixels"},
        {{"--view", "99999x99999"}, "--view 99999x99999 is too large"},
        {{"--view", "30001x10"}, "--view 30001x10 is too large"},
        {{"--page", "20000x20000"}, "--page 20000x20000 is too large"},
        {{"--preset", "1"}, "use --page"},
        {{"--text", "a", "--font-size", "2001"}, "0..2000"},
        {{"--text", "a", "--font-size", "-1"}, "0..2000"},
        {{"--text", "a", "--text-color", "transparent"}, "opaque"},
        {{"--text", "a", "--text-shadow-color", "#00ff0000"}, "opaque"},
        {{"--background", "transparent"}, "--transparent"},
        {{"--crop-tolerance", "31"}, "0..30"},
        {{"--count", "101"}, "up to 500 with --style fit"},
        {{"--style", "fit", "--count", "501"}, "--count"},
    };
    for (const Case& k : cases) {
        // The output is a relative name in the working directory; it is checked after the loop to
        // show that refused commands create no file.
        const CliRun r = run(QStringList{"-o", "never-written.png"} + k.args);
        EXPECT_EQ(r.code, kExitUsage) << qPrintable(k.args.join(' '));
        EXPECT_TRUE(r.err.contains(k.says)) << qPrintable(r.err);
        EXPECT_EQ(r.err.count('\n'), 1) << qPrintable(r.err);
    }
    EXPECT_FALSE(QFile::exists("never-written.png"));
}

TEST(Cli, LargestFontSizeAndViewStillWrite) {
    QTemporaryDir dir;
    const QString out = dir.filePath("big.png");
    const CliRun r = run({"-o", out, "-q", "--allow-empty", "--page", "400x300", "--view", "30000x8000",
                          "--rows", "1", "--cols", "1", "--text", "Line one\\nLine two", "--font-size",
                          "2000", "--text-at", "-100,-300"});
    EXPECT_EQ(r.code, kExitOk) << qPrintable(r.err);
    EXPECT_EQ(QImage(out).size(), QSize(400, 300));
}

TEST(Cli, CollagesWithoutRoomSayWhichSettingAndStillWrite) {
    QTemporaryDir dir;
    const QString photo = writeSolidPhoto(dir, "p.png", {60, 40}, Qt::red);
    struct Case {
        QStringList args;
        const char* names; // the setting the warning must name; empty: no warning at all
    };
    // Take the first case: 8 rows with spacing 100 need 9 gaps, which is 900 pixels against a page
    // height of 600.
    const Case cases[] = {
        {{"--page", "800x600", "--rows", "8", "--cols", "2", "--spacing", "100"}, "the spacing 100"},
        {{"--margins", "100,100,100,100", "--page", "10x10"}, "the margins 100,100,100,100"},
        {{"--page", "200x300", "--margins", "100,0,100,0", "--spacing", "0"}, "the margins 100,0,100,0"},
        {{"--view", "1x1"}, "the view size 1x1"},
        {{"--page", "3x3", "--spacing", "0"}, "the page size 3x3"},
        {{"--view", "1x1", "--style", "free", "--count", "3"}, "the view size 1x1"},
        {{"--style", "classic", "--count", "5", "--page", "100x100", "--spacing", "40"}, "the spacing 40"},
        {{"--style", "free", "--count", "0"}, "--count 0"},
        {{"--page", "300x200", "--rows", "2", "--cols", "2"}, ""},
        {{"--page", "300x200", "--style", "free", "--count", "4", "--seed", "3"}, ""},
    };
    for (const Case& k : cases) {
        const QString out = dir.filePath("room.png");
        QFile::remove(out);
        // The photo is appended last, after the case's options.
        const CliRun r = run(QStringList{"-o", out} + k.args + QStringList{photo});
        // Written as warned, yet no photo shows: not a success.
        EXPECT_EQ(r.code, *k.names ? kExitEmpty : kExitOk) << qPrintable(k.args.join(' ') + ": " + r.err);
        // Even a layout that was warned about still writes the page.
        EXPECT_TRUE(QFile::exists(out)) << qPrintable(k.args.join(' '));
        // Only lines containing "warning:" count. Exactly one warning must name the setting, and
        // the two cases that have room must produce none.
        const QStringList warnings = r.err.split('\n').filter("warning:");
        if (*k.names) {
            ASSERT_EQ(warnings.size(), 1) << qPrintable(k.args.join(' ') + ": " + r.err);
            EXPECT_TRUE(warnings[0].contains(k.names)) << qPrintable(warnings[0]);
        } else {
            EXPECT_TRUE(warnings.isEmpty()) << qPrintable(k.args.join(' ') + ": " + r.err);
        }
        // -q keeps even this warning off the terminal.
        EXPECT_FALSE(run(QStringList{"-o", out, "-q"} + k.args + QStringList{photo}).err.contains("warning"));
    }
}

TEST(Cli, UnwritableOutputIsNamedBeforeAnythingIsReadOrDrawn) {
    QTemporaryDir dir;
    const QString blocker = writeBytes(dir, "file", "x");
    const QString broken = writeBytes(dir, "broken.jpg", "not a jpeg");
    // A folder named like a picture file is a third way the output can be unwritable.
    QDir(dir.path()).mkdir("folder.png");
    struct Case {
        QString output;
        const char* says;
    };
    const Case cases[] = {
        {dir.filePath("no/such/folder/out.png"), "does not exist"},
        {blocker + "/out.png", "is not a folder"},
        {dir.filePath("folder.png"), "is a folder"},
        // Named as typed, not as a made-up absolute folder above the root.
        {"../../../../../../../../../../nofolder/z.png",
         "the folder \"../../../../../../../../../../nofolder\""},
    };
    // Hidden entries are listed too, so any temporary file that a failed write leaves behind would
    // show up.
    const QStringList before =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const Case& k : cases) {
        // A broken photo is passed so that reading it first would add a warning line, which the
        // one-line check would catch.
        const CliRun r = run({"-o", k.output, "--rows", "1", "--cols", "1", "--page", "50x50", broken});
        EXPECT_EQ(r.code, kExitWriteFailed) << qPrintable(k.output);
        EXPECT_TRUE(r.err.startsWith("tessaly-cli: cannot write")) << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains(k.says)) << qPrintable(r.err);
        EXPECT_EQ(r.err.count('\n'), 1) << qPrintable(r.err); // no progress, no photo warning first
    }
    // Nothing was left behind to find that out.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
}
