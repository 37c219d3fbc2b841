// SPDX-License-Identifier: GPL-3.0-or-later
// One photo swap through the platform's real drag and drop: the test runs itself again in a
// private X display (Xvfb) and moves the real pointer there, so the nested drag loop, the drag
// pixmap and the drop target all run as they do for the user.
#include "editing/canvas_widget.h"
#include "session/history.h"
#include "support/inner_run.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

const char kInDisplayVariable[] = "TESSALY_REAL_DRAG_DISPLAY";

} // namespace

TEST(RealDrag, SwapsTwoPhotosInAPrivateDisplay) {
    for (const char* tool : {"xvfb-run", "xdotool", "Xvfb"})
        if (QStandardPaths::findExecutable(tool).isEmpty()) GTEST_SKIP() << tool << " is not installed";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kInDisplayVariable, "1");
    env.insert("QT_QPA_PLATFORM", "xcb");
    const InnerRun inner =
        runSelfUnder("xvfb-run", {"-a", "-s", "-screen 0 1280x1024x24"}, "RealDragInDisplay.*", env);
    ASSERT_TRUE(inner.started);
    EXPECT_TRUE(inner.passedOne()) << inner.log.toStdString();
}

// Runs only inside the display started above.
TEST(RealDragInDisplay, PointerDragSwapsTheCells) {
    if (qEnvironmentVariableIsEmpty(kInDisplayVariable))
        GTEST_SKIP() << "started by RealDrag.SwapsTwoPhotosInAPrivateDisplay";
    QTemporaryDir dir;
    CanvasWidget w;
    w.setWindowFlag(Qt::FramelessWindowHint);
    w.setGeometry(100, 100, 600, 400);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    CollageSession& c = w.session();
    c.fill({writeSolidPhoto(dir, "red.png", QSize(80, 60), Qt::red),
            writeSolidPhoto(dir, "blue.png", QSize(80, 60), Qt::blue)});
    c.history().clear();
    const int source = 0, target = 6;
    const QString moved = documentOf(c).gridCells[source].path;
    const QString stays = documentOf(c).gridCells[target].path;
    ASSERT_FALSE(moved.isEmpty());
    const QPoint from = w.mapToGlobal(documentOf(c).gridCells[source].center().toPoint());
    const QPoint to = w.mapToGlobal(documentOf(c).gridCells[target].center().toPoint());

    QStringList script{"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"};
    for (int i = 1; i <= 10; ++i) {
        const QPoint p = from + (to - from) * i / 10;
        script << "sleep"
               << "0.1"
               << "mousemove" << QString::number(p.x()) << QString::number(p.y());
    }
    script << "sleep"
           << "0.3"
           << "mouseup"
           << "1";
    QProcess pointer;
    pointer.start("xdotool", script);
    ASSERT_TRUE(pointer.waitForStarted(10000));
    // The drag loop runs inside this event loop; wait until the drop has landed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return documentOf(c).gridCells[target].path == moved; }, 20000));
    pointer.waitForFinished(20000);
    EXPECT_EQ(documentOf(c).gridCells[source].path, stays);
    EXPECT_EQ(c.history().stack().count(), 1);
}
