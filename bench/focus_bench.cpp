// SPDX-License-Identifier: GPL-3.0-or-later
// What smart framing costs per photo, on one core: the look at a 24-megapixel photo's working copy
// (faces, then the subject), and the working copy's decode that tessaly-cli adds when a photo is
// not yet in the focus cache. TESSALY_BENCH_PHOTO names a real photo to use instead of the
// generated one.
#include "analysis/face_finder.h"
#include "analysis/photo_analysis.h"
#include "analysis/saliency.h"
#include "io/image_io.h"

#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace tessaly;

namespace {

// A 6000 x 4000 photo with detail everywhere (the detector scans every window alike).
QString photoPath() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString given = qEnvironmentVariable("TESSALY_BENCH_PHOTO");
        if (!given.isEmpty()) return given;
        QImage img(6000, 4000, QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                line[x] = qRgb(int(127 + 120 * std::sin(x / 37.0 + y / 91.0)), (x * 7 + y * 3) & 255,
                               int(127 + 120 * std::cos(y / 53.0)));
        }
        const QString p = dir.filePath("24mp.jpg");
        QImageWriter w(p);
        w.setQuality(90);
        w.write(img);
        return p;
    }();
    return path;
}

const QImage& workingCopy() {
    static const QImage working = loadWorkingCopy(photoPath());
    return working;
}

void BM_AnalysePhoto(benchmark::State& state) {
    const QImage& working = workingCopy();
    for (auto _ : state)
        benchmark::DoNotOptimize(analysePhoto(working));
    state.SetLabel(
        QStringLiteral("working copy %1x%2").arg(working.width()).arg(working.height()).toStdString());
}

void BM_FindFaces(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(findFaces(workingCopy()));
}

void BM_InterestRegion(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(interestRegion(workingCopy()));
}

void BM_DecodeWorkingCopy(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(loadWorkingCopy(photoPath()));
}

} // namespace

BENCHMARK(BM_AnalysePhoto)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FindFaces)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InterestRegion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeWorkingCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
