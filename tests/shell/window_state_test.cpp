// SPDX-License-Identifier: GPL-3.0-or-later
// The window's look as remembered in the settings, on a bare window: no MainFrame is built.
#include "shell/app_looks.h"
#include "shell/window_state.h"

#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QSettings>

#include <gtest/gtest.h>

using namespace tessaly;

TEST(WindowState, LooksComeFromTheSettings) {
    struct Case {
        QVariant stored;
        int look;
        QColor window;
    };
    const Case cases[] = {
        {QVariant(), 215, appLook(215).window},
        {205, 205, appLook(205).window},
        {216, 216, appLook(216).window},
        {999, 999, appLook(215).window}, // unknown: the default look's colours
    };
    for (const Case& c : cases) {
        QSettings().remove("ApplicationLook");
        if (c.stored.isValid()) QSettings().setValue("ApplicationLook", c.stored);
        QMainWindow window;
        QDockWidget pane(&window);
        WindowState state(window, pane);
        state.setLook(state.look()); // as the window starts
        EXPECT_EQ(state.look(), c.look);
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), c.window);
    }
    QMainWindow window;
    QDockWidget pane(&window);
    WindowState state(window, pane);
    state.setLook(216);
    EXPECT_EQ(QSettings().value("ApplicationLook").toInt(), 216);
    // The looks differ visibly from each other.
    EXPECT_NE(appLook(215).window, appLook(216).window);
    EXPECT_NE(appLook(217).ribbonTop, appLook(218).ribbonTop);
    QSettings().remove("ApplicationLook");
}
