// SPDX-License-Identifier: GPL-3.0-or-later
// GNOME's real keys, set through the real gsettings and dconf in a private session bus. The
// test runs itself again under dbus-run-session with its own settings folders, so the
// developer's desktop is never touched.
#include "io/image_writer.h"
#include "support/inner_run.h"
#include "support/test_photos.h"
#include "wallpaper/wallpaper_backend.h"
#include "wallpaper/wallpaper_setter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

const char kSessionDirVariable[] = "TESSALY_GNOME_SESSION_DIR";
const char kOuterBusVariable[] = "TESSALY_OUTER_BUS";

// The folder the user picks, with quotes, a backslash, a line break and a "$" in its name.
const QString kHostileName = QStringLiteral("it's \"a\\b\"\n$HOME");

QString gsettingsGet(const QString& key) {
    QProcess p;
    p.start("gsettings", {"get", "org.gnome.desktop.background", key});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

bool dconfBackendInstalled() {
    const QStringList roots{"/usr/lib/x86_64-linux-gnu/gio/modules", "/usr/lib/aarch64-linux-gnu/gio/modules",
                            "/usr/lib/gio/modules", "/usr/lib64/gio/modules"};
    for (const QString& r : roots)
        if (QFileInfo::exists(r + "/libdconfsettings.so")) return true;
    return false;
}

} // namespace

TEST(GnomeWallpaper, KeysPointAtEachNewCollageInAPrivateSession) {
    for (const char* tool : {"dbus-run-session", "gsettings"})
        if (QStandardPaths::findExecutable(tool).isEmpty()) GTEST_SKIP() << tool << " is not installed";
    if (!dconfBackendInstalled()) GTEST_SKIP() << "the dconf GSettings backend is not installed";

    QTemporaryDir session;
    ASSERT_TRUE(session.isValid());
    QDir root(session.path());
    ASSERT_TRUE(root.mkpath("config") && root.mkpath("runtime") && root.mkpath(kHostileName));
    QFile::setPermissions(root.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile profile(root.filePath("dconf-profile"));
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    profile.write("user-db:user\n");
    profile.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kSessionDirVariable, session.path());
    env.insert(kOuterBusVariable, env.value("DBUS_SESSION_BUS_ADDRESS", "none"));
    env.insert("XDG_CONFIG_HOME", root.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", root.filePath("runtime"));
    env.insert("DCONF_PROFILE", root.filePath("dconf-profile"));
    env.insert("GSETTINGS_BACKEND", "dconf");
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    const InnerRun inner = runSelfUnder("dbus-run-session", {"--"}, "GnomeWallpaperInSession.*", env);
    ASSERT_TRUE(inner.started);
    ASSERT_TRUE(inner.finished) << inner.log.toStdString();
    EXPECT_TRUE(inner.passedOne()) << inner.log.toStdString();
    // dconf kept the keys in the private folder, where the test put them.
    EXPECT_TRUE(QFileInfo::exists(root.filePath("config/dconf/user"))) << inner.log.toStdString();
}

// Runs only inside the private session started above.
TEST(GnomeWallpaperInSession, KeysFollowEachNewCollage) {
    const QString sessionDir = qEnvironmentVariable(kSessionDirVariable);
    if (sessionDir.isEmpty())
        GTEST_SKIP() << "started by GnomeWallpaper.KeysPointAtEachNewCollageInAPrivateSession";
    // Never on the developer's own bus or settings.
    ASSERT_TRUE(qEnvironmentVariable("XDG_CONFIG_HOME").startsWith(sessionDir));
    ASSERT_FALSE(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").isEmpty());
    ASSERT_NE(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), qEnvironmentVariable(kOuterBusVariable));

    const QString folder = QDir(sessionDir).filePath(kHostileName);
    ProcessRunner runner;
    QStringList shown;
    const QColor colours[] = {Qt::red, Qt::blue};
    for (const QColor& colour : colours) {
        QImage collage(64, 48, QImage::Format_ARGB32_Premultiplied);
        collage.fill(colour);
        const WallpaperOutcome o = setCollageAsWallpaper(
            folder, [&](const QString& path) { return writeImageFile(collage, path, ImageFormat::Bmp); },
            "ubuntu:GNOME", runner);
        ASSERT_TRUE(o.set) << o.message.toStdString();
        const QString uri = fileUri(o.file);
        const QString picture = gsettingsGet("picture-uri");
        EXPECT_TRUE(picture.contains(uri)) << picture.toStdString() << " vs " << uri.toStdString();
        EXPECT_TRUE(gsettingsGet("picture-uri-dark").contains(uri));
        EXPECT_TRUE(near(QImage(o.file).pixel(10, 10), colour)) << o.file.toStdString();
        shown << picture;
    }
    // The second collage is a new value of the keys, so GNOME loads it instead of its cached
    // picture of the old path.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_NE(shown[0], shown[1]);
}
