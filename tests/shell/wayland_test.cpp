// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell_test_support.h"
#include "support/inner_run.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

// The editor as a native Wayland client: this test binary runs again inside a private headless
// Weston, opens the window, takes a dropped photo and exports the page.
TEST(Wayland, TheEditorRunsNativelyInAWaylandCompositor) {
    // In the outer run, the test skips when weston is missing. It removes DISPLAY so the child
    // cannot fall back to X11, then reruns this test inside the compositor script.
    if (qEnvironmentVariableIsEmpty("TESSALY_IN_WESTON")) {
        if (QStandardPaths::findExecutable("weston").isEmpty()) GTEST_SKIP() << "weston is not installed";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TESSALY_IN_WESTON", "1");
        env.remove("DISPLAY");
        const InnerRun inner = runSelfUnder(QStringLiteral(TESSALY_SOURCE_DIR "/tests/support/in_weston.sh"),
                                            {}, "Wayland.TheEditorRunsNativelyInAWaylandCompositor", env);
        EXPECT_TRUE(inner.passedOne()) << inner.log.toStdString();
        return;
    }
    // Inside the compositor, the child must really be using the wayland platform, or the rest
    // would prove nothing about native Wayland.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    QTemporaryDir dir;
    const QString photo = writeSolidPhoto(dir, "red.png", {64, 48}, Qt::red);
    Shell shell;
    // Events are sent only after the compositor has exposed the window, waiting up to ten seconds.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shell.frame.get(), 10000));
    QWidget* page = shell.frame->view().canvasWindow();
    const QPoint target = page->rect().center();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(photo)});
    // A drag-enter is sent before the drop, both synchronously, to the canvas's centre, as a real
    // drag would deliver them.
    QDragEnterEvent enter(target, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page, &enter);
    QDropEvent drop(QPointF(target), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page, &drop);
    // Exactly one cell must hold the dropped path. Then the page is exported as PNG and read back
    // as a non-null image.
    int placed = 0;
    for (const Cell& cell : *documentOf(shell.session()).currentCells())
        placed += cell.path == photo;
    EXPECT_EQ(placed, 1);
    const QString out = dir.filePath("page.png");
    EXPECT_TRUE(shell.session().saveImage(out, ImageFormat::Png, true).ok);
    EXPECT_FALSE(QImageReader(out).read().isNull());
}
