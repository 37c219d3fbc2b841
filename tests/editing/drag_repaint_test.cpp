// SPDX-License-Identifier: GPL-3.0-or-later
// A drag step repaints only what it changes, and what it paints is what the page shows.
#include "editing/canvas_editor.h"
#include "editing/canvas_widget.h"
#include "editing/page_zoom.h"
#include "overlay_canvases.h"
#include "session/collage_session_render.h"
#include "support/session_access.h"

#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// The page as the window paints it at `zoom`; `still`: without the gesture's layers.
QImage screenAt(const CollageSession& c, double zoom, bool still = false) {
    QImage image(QSize(documentOf(c).clientWidth, documentOf(c).clientHeight) * zoom,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter g(&image);
    g.scale(zoom, zoom);
    ScreenLayers layers = c.screenLayers();
    if (still) layers.dragSnapshot = false;
    paintScreen(g, documentOf(c), layers);
    return image;
}

// The pixels that differ, and by how much at most (per channel).
struct Difference {
    QRect area;
    int most = 0;
};
Difference compare(const QImage& a, const QImage& b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (p == q) continue;
            d.area |= QRect(x, y, 1, 1);
            d.most = std::max({d.most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                               std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return d;
}

struct Case {
    const char* name;
    double zoom;
    double turn;
    bool frameAndShadow;
};

} // namespace

// Each step asks for the area the photo left and entered, nothing that changed lies outside
// it, and at the fitted view every step shows what the still page would (the moving photo is
// drawn once and then moved, never resampled); zoomed, the release draws the page filtered.
TEST(DragRepaint, AFreeMoveRepaintsWhereThePhotoWasAndIs) {
    const Case cases[] = {{"fitted", 1.0, 0, false},
                          {"fitted, turned, frame and shadow", 1.0, 20, true},
                          {"zoomed 200 %", 2.0, 0, true},
                          {"zoomed 150 %, turned", 1.5, -35, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CollageSession session;
        freeCells(session, {QRect(40, 40, 120, 90), QRect(120, 80, 120, 90), QRect(200, 120, 120, 90)},
                  picture({160, 120}));
        documentOf(session).freeCells[1].rotation = k.turn;
        documentOf(session).borderEnabled = k.frameAndShadow;
        documentOf(session).borderWidth = 6;
        documentOf(session).borderColor = 0xFF2040A0;
        documentOf(session).shadowEnabled = k.frameAndShadow;
        documentOf(session).shadowOffsetX = 7;
        documentOf(session).shadowOffsetY = 5;
        CanvasEditor editor(session);
        std::vector<QRect> asked;
        QObject::connect(&session, &CollageSession::repaintRequested, [&](QRect r) { asked.push_back(r); });

        QPoint at = documentOf(session).freeCells[1].center().toPoint();
        editor.press(at);
        at += QPoint(2, 1);
        editor.move(at, Qt::LeftButton, Qt::NoModifier); // the first step repaints the whole page
        ASSERT_EQ(session.liveCell(), 1);
        QImage before = screenAt(session, k.zoom);
        PageZoom zoom;
        zoom.set(k.zoom);
        for (const QPoint step : {QPoint(3, 0), QPoint(3, 2), QPoint(-1, 4), QPoint(25, -18), QPoint(1, 1)}) {
            asked.clear();
            at += step;
            editor.move(at, Qt::LeftButton, Qt::NoModifier);
            QRect area;
            for (const QRect& r : asked) {
                EXPECT_FALSE(r.isEmpty()) << "the whole page asked for";
                area |= r;
            }
            EXPECT_LT(area.width() * area.height(), 400 * 300 / 2);
            const QImage now = screenAt(session, k.zoom);
            const Difference changed = compare(before, now);
            EXPECT_TRUE(zoom.toDrawn(area).contains(changed.area))
                << "changed " << changed.area.x() << "," << changed.area.y() << " " << changed.area.width()
                << "x" << changed.area.height();
            if (k.zoom == 1.0) {
                EXPECT_LE(compare(now, screenAt(session, 1.0, true)).most, 2);
            }
            before = now;
        }
        EXPECT_FALSE(session.screenLayers().sprite->image.isNull()) << "the photo was drawn at every step";
        editor.release(at);
        EXPECT_EQ(session.liveCell(), std::nullopt);
        EXPECT_TRUE(session.screenLayers().sprite->image.isNull());
    }
}

// Through the real window: after every step of a drag (a picture's handles, a Free photo), what
// the window shows equals a fresh paint of the whole window, so nothing is left behind where a
// photo or a mark was. At the fitted view only: zoomed, the unfiltered stretches of a drag may
// sample a pixel apart on another paint device.
TEST(DragRepaint, DragsLeaveNothingBehind) {
    struct Drag {
        const char* name;
        Handle handle; // of the picture adjuster: a zoom handle, the pan square, the rotate knob;
                       // none: a Free photo
        QPoint step;
        double zoom;
    };
    const Drag drags[] = {{"zoom", Handle::Right, {6, 0}, 1.0},
                          {"pan", Handle::Middle, {5, 4}, 1.0},
                          {"turn", Handle::Knob, {9, 3}, 1.0},
                          {"Free photo", Handle::None, {7, -3}, 1.0},
                          {"Free photo, long steps", Handle::None, {31, 17}, 1.0}};
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.name);
        CanvasWidget w;
        w.resize(400, 300);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        CollageSession& session = w.session();
        QPoint at;
        if (d.handle != Handle::None) {
            openSession(session);
            gridPhoto(session, 4, QRect(120, 90, 120, 90), picture({200, 100}));
            PictureAdjuster& a = w.editor().overlays().pictureAdjuster;
            ASSERT_TRUE(a.bind(4));
            at = a.handles()[d.handle].center();
        } else {
            freeCells(session, {QRect(60, 40, 120, 90), QRect(110, 80, 120, 90), QRect(160, 120, 120, 90)},
                      picture({160, 120}));
            documentOf(session).freeCells[1].rotation = 15;
            documentOf(session).shadowEnabled = true;
            documentOf(session).borderColor = 0xFF2040A0;
            at = documentOf(session).freeCells[1].center().toPoint();
        }
        w.setZoom(d.zoom);
        w.update();
        QCoreApplication::processEvents();
        const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
            const QPointF drawn = QPointF(at) * d.zoom;
            QMouseEvent e(type, drawn, w.mapToGlobal(drawn), button, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(&w, &e);
            QCoreApplication::processEvents();
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        ASSERT_TRUE(w.editor().gestureRunning());
        for (int i = 0; i < 4; ++i) {
            at += d.step;
            send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
            const QImage shown =
                w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            const QImage fresh = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(shown.size(), fresh.size());
            EXPECT_EQ(compare(shown, fresh).area, QRect()) << "step " << i;
        }
        send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        EXPECT_FALSE(w.editor().gestureRunning());
    }
}
