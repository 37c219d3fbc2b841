// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the paths users wait for: making a working copy of a camera-sized JPEG, exporting a
// 4 x 5 grid of such photos at full size, and one screen paint of that grid.
#include "io/image_io.h"
#include "session/collage_session.h"
#include "session/collage_session_render.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTemporaryDir>

#include <cmath>

using namespace tessaly;

namespace {

// One temporary folder per process holds the generated photos and the export output; QTemporaryDir
// removes it when the program ends.
QTemporaryDir& fixtureDir() {
    static QTemporaryDir dir;
    return dir;
}

// A 4000 x 3000 JPEG with photo-like detail, written once per run.
QString cameraPhoto(int i) {
    // An existing file is reused, so each index is encoded once per run; gridOfTwenty asks only
    // for indices 0 to 3.
    const QString path = fixtureDir().filePath(QStringLiteral("photo%1.jpg").arg(i));
    if (QFile::exists(path)) return path;
    QImage image(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x * 255 / 4000 + i * 37) & 255, (y * 255 / 3000) & 255,
                           int(127.5 + 127.5 * std::sin((x + y * (i + 1)) / 50.0)));
    }
    QImageWriter w(path);
    w.setQuality(90);
    w.write(image);
    return path;
}

void gridOfTwenty(CollageSession& session, int clientW, int clientH) {
    CollageDocument setUp = session.document();
    setUp.clientWidth = clientW;
    setUp.clientHeight = clientH;
    setUp.pagePreset = 8; // 3600 x 2400
    setUp.style = CollageStyle::Grid;
    setUp.rows = 4;
    setUp.cols = 5;
    session.setDocument(setUp);
    std::vector<PendingPhoto> photos;
    // Twenty cells come from four files, and each working copy is decoded here, before any timed
    // loop, so the export and paint timings exclude that decode.
    for (int i = 0; i < 20; ++i) {
        const QString p = cameraPhoto(i % 4);
        const QImage w = loadWorkingCopy(p);
        photos.push_back({p, w, w.width(), w.height()});
    }
    session.setWaitingPhotos(std::move(photos));
    session.layoutGrid(LayoutMode::New);
}

void BM_WorkingCopy(benchmark::State& state) {
    const QString path = cameraPhoto(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(loadWorkingCopy(path));
}
BENCHMARK(BM_WorkingCopy)->Unit(benchmark::kMillisecond);

void BM_ExportGrid3600x2400Jpeg(benchmark::State& state) {
    CollageSession session;
    // Export uses a 1500 x 1000 client area while the screen paint uses 1600 x 1000, matching the
    // target image it draws into.
    gridOfTwenty(session, 1500, 1000);
    const QString out = fixtureDir().filePath(QStringLiteral("out.jpg"));
    for (auto _ : state)
        benchmark::DoNotOptimize(renderToFile(session, out, ImageFormat::Jpeg));
}
BENCHMARK(BM_ExportGrid3600x2400Jpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScreenPaintGrid1600x1000(benchmark::State& state) {
    CollageSession session;
    gridOfTwenty(session, 1600, 1000);
    QImage target(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The painter is made and ended inside each iteration, so every timed pass includes
        // finishing the paint; the target is not cleared between passes.
        QPainter p(&target);
        paintScreen(p, session);
    }
}
BENCHMARK(BM_ScreenPaintGrid1600x1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Without a platform chosen by the caller, Qt runs offscreen so the benchmark needs no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
