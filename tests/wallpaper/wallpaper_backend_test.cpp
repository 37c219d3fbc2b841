// SPDX-License-Identifier: GPL-3.0-or-later
#include "wallpaper/recording_runner.h"
#include "wallpaper/wallpaper_backend.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// A folder a user may well type: quotes, a backslash, a line break and a "$".
const QString kHostileFile = QStringLiteral("/srv/it's \"a\\b\"\n$HOME/Tessaly/qavrix.bmp");
// The same path as a URI: percent-encoding for the space, the double quotes, the backslash and the
// line break, while the apostrophe and "$" stay as they are.
const QString kHostileUri = QStringLiteral("file:///srv/it's%20%22a%5Cb%22%0A$HOME/Tessaly/qavrix.bmp");
// What `gsettings set` must be given: GVariant text that parses back to the exact value.
const QString kUriValue = QStringLiteral(R"('file:///srv/it\'s%20%22a%5Cb%22%0A$HOME/Tessaly/qavrix.bmp')");
// In GVariant text the apostrophe is escaped, the backslash doubled and the line break written as
// \n, all inside single quotes.
const QString kPathValue = QStringLiteral(R"('/srv/it\'s "a\\b"\n$HOME/Tessaly/qavrix.bmp')");

// On GNOME-style desktops the key list is read first, then both the light and the dark picture URI
// are set.
QList<QStringList> gnomeCalls() {
    const QString schema = QStringLiteral("org.gnome.desktop.background");
    return {{"gsettings", "list-keys", schema},
            {"gsettings", "set", schema, "picture-uri", kUriValue},
            {"gsettings", "set", schema, "picture-uri-dark", kUriValue}};
}

} // namespace

// Each desktop string must make exactly this sequence of calls, in this order, with the hostile
// path arriving intact. For XFCE only the listed last-image properties are set; the path is passed
// as plain text because each argument goes straight to the program.
TEST(WallpaperBackend, EachDesktopRunsItsOwnToolsWithExactArguments) {
    const QString xfce = QStringLiteral("xfce4-desktop");
    const struct {
        QString desktop;
        QList<QStringList> expected;
    } cases[] = {
        {"GNOME", gnomeCalls()},
        {"ubuntu:GNOME", gnomeCalls()},
        {"Budgie:GNOME", gnomeCalls()},
        {"Pantheon", gnomeCalls()},
        {"gnome-classic:gnome", gnomeCalls()},
        {"X-Cinnamon",
         {{"gsettings", "list-keys", "org.cinnamon.desktop.background"},
          {"gsettings", "set", "org.cinnamon.desktop.background", "picture-uri", kUriValue}}},
        {"MATE",
         {{"gsettings", "list-keys", "org.mate.background"},
          {"gsettings", "set", "org.mate.background", "picture-filename", kPathValue}}},
        {"XFCE",
         {{"xfconf-query", "-c", xfce, "-l"},
          {"xfconf-query", "-c", xfce, "-p", "/backdrop/screen0/monitorHDMI-1/workspace0/last-image", "-s",
           kHostileFile},
          {"xfconf-query", "-c", xfce, "-p", "/backdrop/screen0/monitoreDP-1/workspace0/last-image", "-s",
           kHostileFile}}},
    };
    for (const auto& c : cases) {
        // A fresh runner for each case keeps one desktop's calls out of the next one's comparison.
        RecordingRunner runner;
        answerLikeADesktop(runner);
        auto backend = wallpaperBackendFor(c.desktop, runner);
        ASSERT_TRUE(backend) << c.desktop.toStdString();
        const Result r = backend->setWallpaper(kHostileFile);
        EXPECT_TRUE(r.ok) << c.desktop.toStdString() << ": " << r.message.toStdString();
        EXPECT_EQ(runner.calls, c.expected) << c.desktop.toStdString();
    }
}

TEST(WallpaperBackend, PlasmaGetsThePathOnlyAsAnEscapedStringLiteral) {
    RecordingRunner runner;
    auto backend = wallpaperBackendFor("KDE", runner);
    ASSERT_TRUE(backend);
    ASSERT_TRUE(backend->setWallpaper(kHostileFile).ok);
    // Plasma needs no key listing: one `evaluateScript` call carries the whole script as its sixth
    // element.
    ASSERT_EQ(runner.calls.size(), 1);
    const QStringList call = runner.calls.first();
    ASSERT_EQ(call.size(), 6);
    EXPECT_EQ(call.mid(0, 5), (QStringList{"dbus", "org.kde.plasmashell", "/PlasmaShell",
                                           "org.kde.PlasmaShell", "evaluateScript"}));
    const QString script = call[5];
    // A raw line break right after the hostile path would mean the literal was left unescaped and
    // broke the script.
    EXPECT_FALSE(script.contains(QStringLiteral("$HOME/Tessaly\n")));
    const QString first = script.section(QLatin1Char('\n'), 0, 0);
    ASSERT_TRUE(first.startsWith(QLatin1String("var image = ")) && first.endsWith(QLatin1Char(';')))
        << first.toStdString();
    // Drops the 12 characters of "var image = " and the final ";", leaving only the literal.
    // Wrapped in brackets, it must parse as JSON and give back the URI.
    const QString literal = first.mid(12, first.size() - 13);
    const QJsonDocument parsed = QJsonDocument::fromJson(("[" + literal + "]").toUtf8());
    ASSERT_TRUE(parsed.isArray()) << literal.toStdString();
    EXPECT_EQ(parsed.array().at(0).toString(), kHostileUri);
    EXPECT_TRUE(script.contains(QLatin1String("d.writeConfig(\"Image\", image);")));
    // The display style is the desktop's own: no fill mode is written.
    EXPECT_FALSE(script.contains(QLatin1String("FillMode")));
}

TEST(WallpaperBackend, StringLiteralsSurviveHostileText) {
    const QString samples[] = {
        "plain",
        "quote \" and backslash \\ and '",
        "line\nbreak\r\ttab",
        QString("separators ") + QChar(0x2028) + QChar(0x2029),
        "\"; d.wallpaperPlugin = \"evil\"; var x = \"",
        "ünïcødé $HOME `id`",
    };
    // A raw line break, or U+2028 / U+2029, would end a JavaScript string literal early, so none
    // may appear. The sample holding quotes and "d.wallpaperPlugin" must come back as plain text.
    for (const QString& s : samples) {
        const QString js = jsStringLiteral(s);
        EXPECT_FALSE(js.contains(QLatin1Char('\n')) || js.contains(QLatin1Char('\r')) ||
                     js.contains(QChar(0x2028)) || js.contains(QChar(0x2029)))
            << js.toStdString();
        const QJsonDocument parsed = QJsonDocument::fromJson(("[" + js + "]").toUtf8());
        ASSERT_TRUE(parsed.isArray()) << js.toStdString();
        EXPECT_EQ(parsed.array().at(0).toString(), s);
        // The GVariant form is checked only for its enclosing single quotes and for having no raw
        // line break.
        const QString gv = gvariantStringLiteral(s);
        EXPECT_TRUE(gv.startsWith(QLatin1Char('\'')) && gv.endsWith(QLatin1Char('\'')));
        EXPECT_FALSE(gv.contains(QLatin1Char('\n')));
    }
}

// Desktop strings are colon-separated lists, matched regardless of case, and the first recognised
// entry decides. "Hyprland:kde" skips the unknown first entry, while an empty string, "::", LXQt
// and sway get no backend.
TEST(WallpaperBackend, DesktopIsChosenFromTheFirstKnownEntry) {
    const struct {
        const char* value;
        const char* name; // empty: no backend
    } cases[] = {
        {"GNOME", "GNOME"}, {"ubuntu:GNOME", "ubuntu"},
        {"Unity", "Unity"}, {"x-cinnamon", "Cinnamon"},
        {"MATE", "MATE"},   {"kde", "KDE Plasma"},
        {"XFCE", "XFCE"},   {"LXQt", ""},
        {"sway", ""},       {"", ""},
        {"::", ""},         {"Hyprland:kde", "KDE Plasma"},
    };
    for (const auto& c : cases) {
        RecordingRunner runner;
        auto backend = wallpaperBackendFor(QString::fromUtf8(c.value), runner);
        EXPECT_EQ(backend ? backend->desktopName().toStdString() : std::string(), c.name) << c.value;
    }
}

TEST(WallpaperBackend, FailuresNameTheToolAndItsMessage) {
    RecordingRunner missing;
    // Every call fails to start, as when gsettings is not installed; the message must name the
    // tool.
    missing.otherwise = {false, -1, {}, "No such file or directory"};
    const Result notInstalled = wallpaperBackendFor("GNOME", missing)->setWallpaper("/p/a.bmp");
    EXPECT_FALSE(notInstalled.ok);
    EXPECT_TRUE(notInstalled.message.contains("gsettings could not be run"))
        << notInstalled.message.toStdString();

    RecordingRunner noSchema;
    // Every call exits with 1, so the first call, the key listing, fails and nothing further runs.
    noSchema.otherwise = {true, 1, {}, "No such schema “org.mate.background”"};
    const Result schema = wallpaperBackendFor("MATE", noSchema)->setWallpaper("/p/a.bmp");
    EXPECT_FALSE(schema.ok);
    EXPECT_TRUE(schema.message.contains("exit code 1") && schema.message.contains("No such schema"))
        << schema.message.toStdString();
    EXPECT_EQ(noSchema.calls.size(), 1); // nothing is set after a failure

    RecordingRunner refused;
    answerLikeADesktop(refused);
    // The keys are listed fine but setting one is refused; the tool's own message must reach the
    // result.
    refused.answers["gsettings set"] = {true, 1, {}, "The key is not writable"};
    const Result locked = wallpaperBackendFor("GNOME", refused)->setWallpaper("/p/a.bmp");
    EXPECT_FALSE(locked.ok);
    EXPECT_TRUE(locked.message.contains("not writable"));

    RecordingRunner plasma;
    // A D-Bus error from Plasma's shell is passed on in the message.
    plasma.answers["dbus evaluateScript"] = {
        true, 1, {}, "org.freedesktop.DBus.Error.ServiceUnknown: no plasmashell"};
    const Result noShell = wallpaperBackendFor("KDE", plasma)->setWallpaper("/p/a.bmp");
    EXPECT_FALSE(noShell.ok);
    EXPECT_TRUE(noShell.message.contains("ServiceUnknown"));

    RecordingRunner xfce;
    // The XFCE property list names no monitor's last-image, so there is nothing to set and only
    // the listing runs.
    xfce.answers["xfconf-query -c"] = answered("/backdrop/single-workspace-mode\n");
    const Result noMonitor = wallpaperBackendFor("XFCE", xfce)->setWallpaper("/p/a.bmp");
    EXPECT_FALSE(noMonitor.ok);
    EXPECT_TRUE(noMonitor.message.contains("last-image"));
    EXPECT_EQ(xfce.calls.size(), 1);
}

// The dark key is absent, so only picture-uri is set: two calls, the listing and one set, whose
// fourth element is the key.
TEST(WallpaperBackend, OlderGnomeWithoutTheDarkKeySetsOnlyThePicture) {
    RecordingRunner runner;
    runner.answers["gsettings list-keys"] = answered("picture-options\npicture-uri\nprimary-color\n");
    ASSERT_TRUE(wallpaperBackendFor("GNOME", runner)->setWallpaper("/p/a.bmp").ok);
    ASSERT_EQ(runner.calls.size(), 2);
    EXPECT_EQ(runner.calls[1][3], "picture-uri");

    RecordingRunner noKey;
    // Without picture-uri there is nothing to set, and the failure names the missing key.
    noKey.answers["gsettings list-keys"] = answered("picture-options\n");
    const Result r = wallpaperBackendFor("GNOME", noKey)->setWallpaper("/p/a.bmp");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("picture-uri"));
}

TEST(WallpaperBackend, ProcessRunnerReportsExitCodesAndMissingPrograms) {
    ProcessRunner runner;
    // The exit code and standard error come back. "broken" is compared without its trailing line
    // break, so the error text arrives trimmed.
    const CommandResult fails = runner.run("sh", {"-c", "echo broken >&2; exit 3"});
    EXPECT_TRUE(fails.started);
    EXPECT_EQ(fails.exitCode, 3);
    EXPECT_EQ(fails.error, "broken");
    // Arguments reach the program as they are: nothing is interpreted by a shell.
    const CommandResult echoed = runner.run("printf", {"%s", "$HOME `id` \"q\"\n;"});
    // printf's `%s` prints the argument verbatim, line break included.
    EXPECT_EQ(echoed.output, "$HOME `id` \"q\"\n;");
    // A program that cannot start reports `started` false and a non-empty error.
    const CommandResult missing = runner.run("/nonexistent/tool", {});
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.error.isEmpty());
}
