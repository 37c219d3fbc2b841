// SPDX-License-Identifier: GPL-3.0-or-later
// The page view zooms from a quarter to sixteen times its fitted size with the keys and with
// Ctrl+wheel about the pointer, scrolls when larger than the window, says the zoom in the status
// bar, and works alike at any zoom; the canvas, and so every export, never sees the zoom.
#include "editing/canvas_widget.h"
#include "session/collage_session_render.h"
#include "session/history.h"
#include "shell/view.h"
#include "shell_test_support.h"
#include "support/session_access.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

struct ZoomShell : Shell {
    ZoomShell() {
        frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
    TessalyView& view() { return frame->view(); }
    CanvasWidget& page() { return *view().canvasWindow(); }
    double factor() { return page().zoom().factor(); }
    QString zoomText() { return frame->statusBar()->findChild<QLabel*>(QStringLiteral("zoomLabel"))->text(); }
    void keys(int key) {
        QTest::keyClick(&page(), Qt::Key(key), Qt::ControlModifier);
        QApplication::processEvents();
    }
    // Ctrl+wheel notches over the page at a point of the view.
    void wheel(QPoint inView, int notches) {
        const QPointF at = page().mapFrom(&view(), inView);
        QWheelEvent e(at, page().mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&page(), &e);
        QApplication::processEvents();
    }
    // The canvas point drawn under a point of the view.
    QPointF canvasUnder(QPoint inView) { return QPointF(page().mapFrom(&view(), inView)) / factor(); }
    void mouse(QEvent::Type type, QPoint inPage, Qt::MouseButtons buttons) {
        const QPointF at(inPage);
        QMouseEvent e(type, at, page().mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&page(), &e);
    }
};

} // namespace

TEST(PageZoom, KeysZoomWithinBoundsAndTheStatusBarSaysIt) {
    ZoomShell s;
    const QSize session(documentOf(s.session()).clientWidth, documentOf(s.session()).clientHeight);
    const int fitted = s.view().zoomPercent();
    // The 1920-pixel screen page fitted into a 1000 x 600 view: about half its size.
    EXPECT_EQ(s.zoomText(), QStringLiteral("Zoom %1 %").arg(fitted));
    EXPECT_FALSE(s.view().scrollArea()->horizontalScrollBar()->isVisible());

    const struct {
        int key;
        double factor;
    } steps[] = {
        {Qt::Key_Equal, 1.25}, {Qt::Key_Plus, 1.5625}, {Qt::Key_Minus, 1.25},
        {Qt::Key_0, 1.0},      {Qt::Key_Minus, 0.8},   {Qt::Key_0, 1.0},
    };
    for (const auto& k : steps) {
        s.keys(k.key);
        EXPECT_NEAR(s.factor(), k.factor, 1e-9) << k.key;
        EXPECT_EQ(s.page().size(), s.page().zoom().drawnSize(session)) << k.key;
        EXPECT_EQ(s.zoomText(), QStringLiteral("Zoom %1 %").arg(s.view().zoomPercent())) << k.key;
    }
    // Ctrl+1: one page pixel per screen pixel.
    s.keys(Qt::Key_1);
    EXPECT_EQ(s.zoomText(), QStringLiteral("Zoom 100 %"));
    EXPECT_NEAR(double(s.page().width()), 1920, 2);
    EXPECT_TRUE(s.view().scrollArea()->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(s.view().scrollArea()->verticalScrollBar()->isVisible());
    for (int i = 0; i < 30; ++i)
        s.keys(Qt::Key_Plus);
    EXPECT_EQ(s.factor(), PageZoom::kMost);
    for (int i = 0; i < 40; ++i)
        s.keys(Qt::Key_Minus);
    EXPECT_EQ(s.factor(), PageZoom::kLeast);
    EXPECT_FALSE(s.view().scrollArea()->horizontalScrollBar()->isVisible());
    // The canvas itself never changed: no relayout, no lost selection.
    EXPECT_EQ(QSize(documentOf(s.session()).clientWidth, documentOf(s.session()).clientHeight), session);
    s.keys(Qt::Key_0);
    EXPECT_EQ(s.page().size(), session);
    EXPECT_EQ(s.zoomText(), QStringLiteral("Zoom %1 %").arg(fitted));
}

TEST(PageZoom, CtrlWheelZoomsAboutThePointer) {
    ZoomShell s;
    // Points on the page far enough from its edges that the view can keep them in place (near
    // an edge the scrolling stops at the page's margin).
    const QRect page = s.page().geometry().translated(s.page().parentWidget()->mapTo(&s.view(), QPoint()));
    const QPointF shares[] = {{0.5, 0.5}, {0.4, 0.45}, {0.62, 0.58}};
    for (const QPointF share : shares) {
        const QPoint at =
            page.topLeft() + QPoint(int(page.width() * share.x()), int(page.height() * share.y()));
        const QPointF before = s.canvasUnder(at);
        // Five notches: the page then overflows the view both ways by enough to scroll there.
        s.wheel(at, 5);
        EXPECT_NEAR(s.factor(), 3.0517578125, 1e-9);
        const QPointF after = s.canvasUnder(at);
        EXPECT_NEAR(after.x(), before.x(), 1.0) << at.x();
        EXPECT_NEAR(after.y(), before.y(), 1.0) << at.y();
        s.wheel(at, 1);
        EXPECT_NEAR(s.canvasUnder(at).x(), before.x(), 1.0);
        EXPECT_NEAR(s.canvasUnder(at).y(), before.y(), 1.0);
        s.wheel(at, -6);
        EXPECT_EQ(s.factor(), 1.0);
    }
    // A wheel without Ctrl scrolls and never zooms.
    s.keys(Qt::Key_1);
    const double f = s.factor();
    QWidget* port = s.view().scrollArea()->viewport();
    QWheelEvent plain(QPointF(50, 50), port->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    const int scrolled = s.view().scrollArea()->verticalScrollBar()->value();
    QApplication::sendEvent(port, &plain);
    EXPECT_EQ(s.factor(), f);
    EXPECT_GT(s.view().scrollArea()->verticalScrollBar()->value(), scrolled);
}

TEST(PageZoom, AGestureAtTwoHundredPerCentMovesByCanvasPixels) {
    ZoomShell s;
    ASSERT_NE(s.session().addText(QStringLiteral("Lake")), nullptr);
    Caption& t = documentOf(s.session()).textItems[0][0];
    t.x = 100;
    t.y = 80;
    const QPointF centre = t.box().center();
    s.session().history().clear();
    s.keys(Qt::Key_0);
    ASSERT_TRUE(s.page().setZoom(2.0));
    s.view().fitCanvas();
    // Drawn pixels are twice the canvas's: a 60-pixel drag on the screen moves 30 on the page.
    const QPoint press = (centre * 2).toPoint();
    s.mouse(QEvent::MouseButtonPress, press, Qt::LeftButton);
    for (int dx = 10; dx <= 60; dx += 10)
        s.mouse(QEvent::MouseMove, press + QPoint(dx, 20), Qt::LeftButton);
    s.mouse(QEvent::MouseButtonRelease, press + QPoint(60, 20), Qt::NoButton);
    EXPECT_NEAR(t.x, 130, 1);
    EXPECT_NEAR(t.y, 90, 1);
    EXPECT_EQ(s.session().history().stack().count(), 1);
    EXPECT_EQ(s.session().selectedCaptionIndex().value_or(-1), 0);
    EXPECT_EQ(s.factor(), 2.0);
}

TEST(PageZoom, ExportsAreTheSameAtAnyZoom) {
    ZoomShell s;
    ASSERT_NE(s.session().addText(QStringLiteral("Summer")), nullptr);
    const CollageDocument before = documentOf(s.session());
    const std::optional<QImage> fitted = renderPage(documentOf(s.session()), QSize(960, 540), nullptr);
    ASSERT_TRUE(fitted);
    for (double factor : {4.0, 0.25, 2.0}) {
        s.view().zoomTo(factor);
        EXPECT_TRUE(documentOf(s.session()) == before) << factor;
        const std::optional<QImage> zoomed = renderPage(documentOf(s.session()), QSize(960, 540), nullptr);
        ASSERT_TRUE(zoomed);
        EXPECT_EQ(*zoomed, *fitted) << factor;
    }
}
