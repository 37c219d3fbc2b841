// SPDX-License-Identifier: GPL-3.0-or-later
// The page while the user drags: one repaint per pointer event must stay well inside a frame.
// Moving a Free photo among 100 on a 1600 x 1000 canvas, a Classic divider step on a mosaic of
// 100 panes, and a picture zoom step on a 12-megapixel photo; medians of repeated runs. Each at
// the fitted view (100) and with the page view zoomed to 200 %, where a 1600 x 1000 window
// shows the quarter of the page around the pointer.
#include "editing/canvas_editor.h"
#include "editing/picture_adjuster.h"
#include "editing/split_adjuster.h"
#include "io/image_io.h"
#include "session/canvas_render.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImageWriter>
#include <QPainter>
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

void setUpCanvas(Canvas& c, CollageStyle style, int count, QSize client) {
    c.fixedSeed = 3;
    c.create(client.width(), client.height()); // an empty 4 x 5 grid
    if (style == CollageStyle::Free) c.enterFree(count);
    if (style == CollageStyle::Classic) c.enterClassic(count, 5);
    QStringList paths;
    for (int i = 0; i < (style == CollageStyle::Grid ? 2 : 8); ++i)
        paths << photo(i, style == CollageStyle::Grid ? QSize(4000, 3000) : QSize(1200, 800));
    c.fill(paths);
}

// What the widget does per event: the whole page, or the area the step touched, drawn at
// `zoom` per cent with the window's middle on `centre` (canvas pixels).
void repaint(const Canvas& c, QImage& screen, int zoom, QPoint centre, const QRect& area = QRect()) {
    QPainter g(&screen);
    if (zoom != 100) {
        const double k = zoom / 100.0;
        g.translate(screen.width() / 2.0 - centre.x() * k, screen.height() / 2.0 - centre.y() * k);
        g.scale(k, k);
    }
    if (!area.isEmpty()) g.setClipRect(area);
    paintScreen(g, c);
}

void BM_MoveFreePhoto(benchmark::State& state) {
    Canvas c;
    setUpCanvas(c, CollageStyle::Free, 100, QSize(1600, 1000));
    QImage screen(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    CanvasEditor editor(c);
    const int i = 50;
    QPoint at = c.doc.freeCells[i].center().toPoint();
    editor.press(at);
    int step = 0;
    for (auto _ : state) {
        at += QPoint((step++ & 8) ? -1 : 1, 0);
        editor.move(at, Qt::LeftButton, Qt::NoModifier);
        repaint(c, screen, int(state.range(0)), at);
    }
    editor.release(at);
}
BENCHMARK(BM_MoveFreePhoto)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_DividerStep(benchmark::State& state) {
    Canvas c;
    setUpCanvas(c, CollageStyle::Classic, 100, QSize(1600, 1000));
    QImage screen(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    SplitAdjuster split(c);
    const int node = c.doc.classicRoot;
    split.place(node);
    const IntRect bar = split.barRect();
    QPoint at((bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2);
    split.press(at);
    const CMulitRect& n = c.doc.classicNodes[node];
    const QRect area = QRect(n.left, n.top, n.right - n.left, n.bottom - n.top).adjusted(-6, -6, 6, 6);
    int step = 0;
    for (auto _ : state) {
        at += n.orientation == kSplitTopBottom ? QPoint(0, (step++ & 8) ? -1 : 1)
                                               : QPoint((step++ & 8) ? -1 : 1, 0);
        split.move(at, true);
        repaint(c, screen, int(state.range(0)), at, area);
    }
    split.release(at);
}
BENCHMARK(BM_DividerStep)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_PictureZoomStep(benchmark::State& state) {
    Canvas c;
    setUpCanvas(c, CollageStyle::Grid, 20, QSize(1600, 1000));
    QImage screen(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    PictureAdjuster picture(c);
    const int cell = 6;
    picture.bind(cell);
    const HandleBoxes h = picture.handles();
    // The right-middle handle zooms by width.
    QPoint at = h[4].center();
    picture.press(at);
    int step = 0;
    for (auto _ : state) {
        at += QPoint((step++ & 8) ? -1 : 1, 0);
        picture.move(at, true);
        repaint(c, screen, int(state.range(0)), at,
                c.doc.gridCells[cell].repaintRect(c.drawContext()).toQRect());
    }
    picture.release(at);
}
BENCHMARK(BM_PictureZoomStep)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
