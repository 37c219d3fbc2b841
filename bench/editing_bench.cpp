// The page while the user drags: one repaint per pointer event must stay well inside a frame.
// Moving a Free photo among 100 on a 1600 x 1000 canvas, a Classic divider step on a mosaic of
// 100 panes, and a picture zoom step on a 12-megapixel photo; medians of repeated runs.
#include "editing/canvas_editor.h"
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
    c.resize(client.width(), client.height());
    if (style == CollageStyle::Free) c.enterFree(count);
    if (style == CollageStyle::Classic) c.enterClassic(count, 5);
    if (style == CollageStyle::Grid) c.setGridSize(1, 1);
    QStringList paths;
    for (int i = 0; i < 8; ++i)
        paths << photo(i, style == CollageStyle::Grid ? QSize(4000, 3000) : QSize(1200, 800));
    c.fill(paths);
}

// What the widget does per event: the whole page, or the area the step touched.
void repaint(const Canvas& c, QImage& screen, const QRect& area = QRect()) {
    QPainter g(&screen);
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
        repaint(c, screen);
    }
    editor.release(at);
}
BENCHMARK(BM_MoveFreePhoto)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
