// SPDX-License-Identifier: GPL-3.0-or-later
// The page while the user drags: one pointer event and the frame it paints must stay well
// inside a frame's time. Moving a Free photo among 100 on a 1600 x 1000 canvas, a Classic
// divider step on a mosaic of 100 panes, and a picture zoom step on a 12-megapixel photo;
// medians of repeated runs. Each at the fitted view (100) and with the page view zoomed to
// 200 %, where a 1600 x 1000 window shows the quarter of the page around the pointer. The
// events go through the real canvas window, which repaints what it would on screen; the CPU
// column counts every thread, since Qt hands large fills to its pool.
#include "editing/canvas_editor.h"
#include "editing/canvas_widget.h"
#include "editing/picture_adjuster.h"
#include "editing/split_adjuster.h"
#include "io/image_io.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImageWriter>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cmath>

using namespace tessaly;

namespace {

QTemporaryDir& fixtureDir() {
    static QTemporaryDir dir;
    return dir;
}

// A JPEG with photo-like detail, written once per run.
QString photo(int i, QSize size) {
    const QString path = fixtureDir().filePath(QStringLiteral("photo%1_%2.jpg").arg(i).arg(size.width()));
    if (QFile::exists(path)) return path;
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x * 255 / size.width() + i * 37) & 255, (y * 255 / size.height()) & 255,
                           int(127.5 + 127.5 * std::sin((x + y * (i + 1)) / 50.0)));
    }
    QImageWriter w(path);
    w.setQuality(90);
    w.write(image);
    return path;
}

void setUpSession(CollageSession& c, CollageStyle style, int count, QSize client) {
    c.setFixedSeed(3);
    c.create(client.width(), client.height()); // an empty 4 x 5 grid
    if (style == CollageStyle::Free) c.enterFree(count);
    if (style == CollageStyle::Classic) c.enterClassic(count, 5);
    QStringList paths;
    for (int i = 0; i < (style == CollageStyle::Grid ? 2 : 8); ++i)
        paths << photo(i, style == CollageStyle::Grid ? QSize(4000, 3000) : QSize(1200, 800));
    c.fill(paths);
}

// What the user's window does per pointer event: the event reaches the canvas window, which
// invalidates what the step changed, and Qt paints that part of the visible page. The window
// shows 1600 x 1000 pixels of the page: all of it at 100, the quarter around the pointer at 200.
class PageWindow {
public:
    PageWindow(CollageStyle style, int count, int zoom) {
        scroller.setFrameShape(QFrame::NoFrame);
        scroller.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller.setWidget(&page);
        page.resize(kView);
        scroller.resize(kView);
        scroller.show();
        QCoreApplication::processEvents();
        setUpSession(page.session(), style, count, kView);
        page.setZoom(zoom / 100.0);
        page.installEventFilter(&paints);
    }
    ~PageWindow() { scroller.takeWidget(); }

    CollageSession& session() { return page.session(); }
    CanvasEditor& editor() { return page.editor(); }
    // Scrolls so that canvas point `p` shows in the middle of the window, and paints.
    void showAround(QPoint p) {
        const QPoint d = drawn(p);
        scroller.horizontalScrollBar()->setValue(d.x() - kView.width() / 2);
        scroller.verticalScrollBar()->setValue(d.y() - kView.height() / 2);
        QCoreApplication::processEvents();
        paints.count = 0;
        paints.pixels = 0;
    }
    void press(QPoint p) { send(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
    void hover(QPoint p) { send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
    // One drag event and the frame it paints.
    void drag(QPoint p) {
        send(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    void release(QPoint p) {
        send(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
    }
    int paintCount() const { return paints.count; }
    double paintedPixels() const { return paints.pixels; }

private:
    static constexpr QSize kView{1600, 1000};
    struct PaintCounter : QObject {
        int count = 0;
        double pixels = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() != QEvent::Paint) return false;
            ++count;
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
                pixels += double(r.width()) * r.height();
            return false;
        }
    };
    QPoint drawn(QPoint p) const {
        const double k = page.zoom().factor();
        return QPoint(int(std::lround(p.x() * k)), int(std::lround(p.y() * k)));
    }
    void send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
        const QPointF local = drawn(p);
        QMouseEvent e(type, local, page.mapToGlobal(local), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&page, &e);
    }
    QScrollArea scroller;
    CanvasWidget page;
    PaintCounter paints;
};

// Frames painted per event (1 when every step reached the screen) and window pixels per event.
void reportFrames(benchmark::State& state, const PageWindow& w) {
    state.counters["frames"] = benchmark::Counter(w.paintCount(), benchmark::Counter::kAvgIterations);
    state.counters["pixels"] = benchmark::Counter(w.paintedPixels(), benchmark::Counter::kAvgIterations);
}

// Each gesture at 100 % and 200 %, timed per event with the painting threads' CPU counted.
void atBothZooms(benchmark::internal::Benchmark* b) {
    b->Arg(100)
        ->Arg(200)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
}

void BM_MoveFreePhoto(benchmark::State& state) {
    PageWindow w(CollageStyle::Free, 100, int(state.range(0)));
    QPoint at = w.session().document().freeCells[50].center().toPoint();
    w.showAround(at);
    w.press(at);
    int step = 0;
    for (auto _ : state) {
        at += QPoint((step++ & 8) ? -1 : 1, 0);
        w.drag(at);
    }
    if (!w.session().inGesture()) state.SkipWithError("the press missed the photo");
    reportFrames(state, w);
    w.release(at);
}
BENCHMARK(BM_MoveFreePhoto)->Apply(atBothZooms);

void BM_DividerStep(benchmark::State& state) {
    PageWindow w(CollageStyle::Classic, 100, int(state.range(0)));
    const int node = w.session().document().classicRoot;
    SplitAdjuster& split = w.editor().overlays().splitAdjuster;
    split.place(node);
    const IntRect bar = split.barRect();
    QPoint at((bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2);
    w.showAround(at);
    w.hover(at);
    w.press(at);
    const bool topBottom =
        w.session().document().classicNodes[node].orientation == SplitOrientation::TopBottom;
    int step = 0;
    for (auto _ : state) {
        const int d = (step++ & 8) ? -1 : 1;
        at += topBottom ? QPoint(0, d) : QPoint(d, 0);
        w.drag(at);
    }
    if (!split.isPressed()) state.SkipWithError("the press missed the divider");
    reportFrames(state, w);
    w.release(at);
}
BENCHMARK(BM_DividerStep)->Apply(atBothZooms);

void BM_PictureZoomStep(benchmark::State& state) {
    PageWindow w(CollageStyle::Grid, 20, int(state.range(0)));
    PictureAdjuster& picture = w.editor().overlays().pictureAdjuster;
    picture.bind(6);
    // The right-middle handle zooms by width.
    QPoint at = picture.handles()[Handle::Right].center();
    w.showAround(at);
    w.press(at);
    int step = 0;
    for (auto _ : state) {
        at += QPoint((step++ & 8) ? -1 : 1, 0);
        w.drag(at);
    }
    if (!picture.isPressed()) state.SkipWithError("the press missed the handle");
    reportFrames(state, w);
    w.release(at);
}
BENCHMARK(BM_PictureZoomStep)->Apply(atBothZooms);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
