// SPDX-License-Identifier: GPL-3.0-or-later
#include "wallpaper/recording_runner.h"
#include "wallpaper/wallpaper_portal.h"

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// A session whose portal has the Wallpaper interface.
struct PortalSession : RecordingRunner {
    // The fake session reports only the Wallpaper interface as available on its portal, and that
    // is what leads the GNOME backend to choose the portal.
    bool offersPortal(const QString& interface) override { return interface == kWallpaperInterface; }
};

} // namespace

TEST(WallpaperPortal, GnomeUsesThePortalWhenTheSessionOffersIt) {
    struct Case {
        int response;
        bool ok;
        const char* said;
    };
    // Each case pairs a portal response code with the expected result: 0 succeeds and may say
    // anything (an empty text is in every message), 1 must mention "cancelled" and 2 "refused".
    const Case cases[] = {{0, true, ""}, {1, false, "cancelled"}, {2, false, "refused"}};
    for (const Case& c : cases) {
        PortalSession runner;
        answerLikeADesktop(runner);
        // Only the portal call's answer changes between cases; every other answer comes from
        // answerLikeADesktop.
        runner.answers["dbus SetWallpaperURI"] = {true, c.response, {}, {}};
        const Result r = wallpaperBackendFor("ubuntu:GNOME", runner)->setWallpaper("/p/my collage.bmp");
        EXPECT_EQ(r.ok, c.ok) << c.response;
        EXPECT_TRUE(r.message.contains(QLatin1String(c.said))) << r.message.toStdString();
        ASSERT_EQ(runner.calls.size(), 1) << "only the portal is asked";
        // The picture goes out as a file URI with its space percent-encoded, after an empty
        // argument before it.
        EXPECT_EQ(runner.calls[0], (QStringList{"dbus", kPortalService, kPortalPath, kWallpaperInterface,
                                                "SetWallpaperURI", "", "file:///p/my%20collage.bmp"}));
    }
}

TEST(WallpaperPortal, WithoutAPortalGnomeSettingsAreWritten) {
    RecordingRunner runner; // no portal on the bus
    answerLikeADesktop(runner);
    ASSERT_TRUE(wallpaperBackendFor("GNOME", runner)->setWallpaper("/p/a.bmp").ok);
    ASSERT_FALSE(runner.calls.isEmpty());
    // Without the portal the first recorded command is gsettings, so the GNOME keys are written
    // directly.
    EXPECT_EQ(runner.calls.front().front(), "gsettings");
    // Other desktops keep their own ways even when a portal is there.
    PortalSession kde;
    ASSERT_TRUE(wallpaperBackendFor("KDE", kde)->setWallpaper("/p/a.bmp").ok);
    ASSERT_EQ(kde.calls.size(), 1);
    // Field 4 of the recorded KDE call is the method name, so the KDE path is taken even though
    // this session offers the portal.
    EXPECT_EQ(kde.calls.front()[4], "evaluateScript");
}

TEST(WallpaperPortal, TheRequestPathComesFromTheBusNameAndToken) {
    // The unique bus name ":1.42" loses its leading colon and has its dot turned into an
    // underscore, giving "1_42", and the token follows as the last segment.
    EXPECT_EQ(portalRequestPath(":1.42", "tessaly7"),
              "/org/freedesktop/portal/desktop/request/1_42/tessaly7");
}
