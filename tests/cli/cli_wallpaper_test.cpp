// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_run.h"
#include "support/test_photos.h"
#include "wallpaper/wallpaper_backend.h"

#include <QDir>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Records the desktop tools' command lines and lets every one succeed, unless told otherwise.
struct FakeDesktop : CommandRunner {
    // Every command line and D-Bus method name is appended here in call order, so tests can
    // inspect the last one the backend issued.
    QList<QStringList> calls;
    // Every call returns the same answer. By default that is success with exit 0 and standard
    // output naming three keys, among them picture-uri-dark, the key the GNOME test expects to be
    // set.
    CommandResult answer{true, 0, "picture-filename\npicture-uri\npicture-uri-dark\n", {}};
    CommandResult run(const QString& program, const QStringList& args) override {
        calls.push_back(QStringList{program} + args);
        return answer;
    }
    CommandResult callDBus(const DBusCall& c) override {
        calls.push_back(QStringList{"dbus", c.method});
        return answer;
    }
};

// XDG_CURRENT_DESKTOP for the length of a test.
struct DesktopVariable {
    // Both members are initialised before the constructor body overwrites the variable, so they
    // capture the value the test started with.
    QByteArray saved = qgetenv("XDG_CURRENT_DESKTOP");
    bool wasSet = qEnvironmentVariableIsSet("XDG_CURRENT_DESKTOP");
    explicit DesktopVariable(const char* value) { qputenv("XDG_CURRENT_DESKTOP", value); }
    // An unset variable is removed again rather than restored as empty, which keeps set-but-empty
    // distinct from unset.
    ~DesktopVariable() { wasSet ? qputenv("XDG_CURRENT_DESKTOP", saved) : qunsetenv("XDG_CURRENT_DESKTOP"); }
};

struct CliOutcome {
    int code;
    QString err;
};

CliOutcome runWith(const QStringList& args, FakeDesktop& desktop) {
    QString out, err;
    QTextStream o(&out), e(&err);
    // The fake desktop replaces the real command runner, so no desktop tool is started.
    const int code = runCliArguments(args, o, e, &desktop);
    // The error stream buffers its text and must be flushed before its string is read; standard
    // output is discarded.
    e.flush();
    return {code, err};
}

} // namespace

TEST(CliWallpaper, WritesTheBitmapAndSetsItThroughTheDesktopTools) {
    QTemporaryDir dir;
    const QString red = writeSolidPhoto(dir, "r.png", {100, 100}, Qt::red);
    ASSERT_TRUE(QDir(dir.path()).mkdir("walls"));
    DesktopVariable gnome("GNOME");
    FakeDesktop desktop;
    const CliOutcome r = runWith({"--page", "320x200", "--rows", "1", "--cols", "1", "-o",
                                  dir.filePath("also.png"), "--wallpaper-folder", dir.filePath("walls"), red},
                                 desktop);
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    // The wallpaper is written as a BMP in a Tessaly subfolder of --wallpaper-folder. The reader
    // checks the file's real contents rather than its name.
    const QString bmp = dir.filePath("walls/Tessaly/qavrix.bmp");
    QImageReader reader(bmp);
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format(), "bmp");
    EXPECT_EQ(reader.size(), QSize(320, 200));
    EXPECT_TRUE(near(QImage(bmp).pixel(160, 100), Qt::red));
    EXPECT_EQ(QImage(dir.filePath("also.png")).size(), QSize(320, 200));
    ASSERT_FALSE(desktop.calls.isEmpty());
    // With XDG_CURRENT_DESKTOP set to GNOME, the final call sets picture-uri-dark through
    // gsettings, and its last argument holds the bitmap's fully encoded file URL.
    EXPECT_EQ(desktop.calls.last().mid(0, 4),
              (QStringList{"gsettings", "set", "org.gnome.desktop.background", "picture-uri-dark"}));
    EXPECT_TRUE(desktop.calls.last().last().contains(QUrl::fromLocalFile(bmp).toString(QUrl::FullyEncoded)));
    // The error stream names the bitmap's path.
    EXPECT_TRUE(r.err.contains(bmp));
}

TEST(CliWallpaper, WallpaperAloneNeedsNoOutputAndARelativeFolderIsTakenFromHere) {
    QTemporaryDir dir;
    const QString red = writeSolidPhoto(dir, "r.png", {60, 60}, Qt::red);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    DesktopVariable mate("MATE");
    FakeDesktop desktop;
    const CliOutcome r =
        runWith({"--page", "64x48", "-q", "--wallpaper", "--wallpaper-folder", ".", red}, desktop);
    // The working directory is restored before any assertion can return early from the test.
    QDir::setCurrent(before);
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("Tessaly/qavrix.bmp")));
    // The quoted path may appear canonical or as given, since the temporary folder's path can
    // differ from its canonical form.
    EXPECT_TRUE(desktop.calls.last().last().startsWith("'" + QDir(dir.path()).canonicalPath()) ||
                desktop.calls.last().last().startsWith("'" + dir.path()))
        << desktop.calls.last().last().toStdString();
}

TEST(CliWallpaper, FailuresHaveExitCodesAndMessages) {
    QTemporaryDir dir;
    const QString red = writeSolidPhoto(dir, "r.png", {60, 60}, Qt::red);
    {
        DesktopVariable gnome("GNOME");
        FakeDesktop desktop;
        // A missing wallpaper folder fails as a write error before any desktop tool is called.
        const CliOutcome r = runWith({"--wallpaper-folder", dir.filePath("no/such"), red}, desktop);
        EXPECT_EQ(r.code, kExitWriteFailed);
        EXPECT_TRUE(r.err.contains("does not exist")) << r.err.toStdString();
        EXPECT_TRUE(desktop.calls.isEmpty());
    }
    {
        DesktopVariable other("LXQt");
        FakeDesktop desktop;
        // On this desktop no tool is called, yet the bitmap is still written and its path
        // reported, with the not-set exit code.
        const CliOutcome r = runWith({"--page", "64x48", "--wallpaper-folder", dir.path(), red}, desktop);
        EXPECT_EQ(r.code, kExitWallpaperNotSet);
        EXPECT_TRUE(r.err.contains(dir.filePath("Tessaly/qavrix.bmp"))) << r.err.toStdString();
        EXPECT_TRUE(desktop.calls.isEmpty());
    }
    {
        DesktopVariable xfce("XFCE");
        FakeDesktop desktop;
        // A tool that runs but exits with 1 gives the not-set code. The message carries the tool
        // name, its exit code and its error text.
        desktop.answer = {true, 1, {}, "Channel \"xfce4-desktop\" does not exist"};
        const CliOutcome r = runWith({"--page", "64x48", "--wallpaper-folder", dir.path(), red}, desktop);
        EXPECT_EQ(r.code, kExitWallpaperNotSet);
        EXPECT_TRUE(r.err.contains("xfconf-query failed (exit code 1)") && r.err.contains("does not exist"))
            << r.err.toStdString();
    }
}

TEST(CliWallpaper, OptionsAreDocumentedAndAnOutputOrWallpaperIsNeeded) {
    FakeDesktop desktop;
    const CliOutcome none = runWith({"a.png"}, desktop);
    EXPECT_EQ(none.code, kExitUsage);
    EXPECT_TRUE(none.err.contains("--wallpaper"));
    // --wallpaper-folder with no value is a usage error.
    EXPECT_EQ(runWith({"--wallpaper-folder"}, desktop).code, kExitUsage);
    QString out, err;
    QTextStream o(&out), e(&err);
    // Without a desktop argument, --help is enough to print the option list.
    runCliArguments({"--help"}, o, e);
    o.flush();
    EXPECT_TRUE(out.contains("--wallpaper ") && out.contains("--wallpaper-folder DIR"));
}
