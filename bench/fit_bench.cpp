// SPDX-License-Identifier: GPL-3.0-or-later
// The Fit arrangement's time for a page of photos, and the share of the page it covers.
#include "layout/fit_arrangement.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace tessaly;

namespace {

// Camera and phone shapes, portrait and landscape mixed, from a fixed sequence.
std::vector<double> mixedPhotos(int n) {
    const double shapes[] = {3.0 / 2, 2.0 / 3, 4.0 / 3, 3.0 / 4, 16.0 / 9, 9.0 / 16, 1.0};
    std::vector<double> r;
    unsigned state = 12345;
    for (int i = 0; i < n; ++i) {
        state = state * 214013u + 2531011u;
        r.push_back(shapes[(state >> 16) % 7]);
    }
    return r;
}

void arrange(benchmark::State& state, double pageWidth, double pageHeight) {
    const FitRequest q{mixedPhotos(int(state.range(0))), {0, 0, pageWidth, pageHeight}, 5, 5, 0};
    double covered = 0;
    for (auto _ : state) {
        const FitArrangement f = arrangeFit(q);
        covered = f.covered;
        benchmark::DoNotOptimize(f.cells.data());
    }
    state.counters["covered"] = covered;
}

void fitA4(benchmark::State& state) {
    arrange(state, 2480, 3508);
}
void fitWide(benchmark::State& state) {
    arrange(state, 1920, 1080);
}

} // namespace

BENCHMARK(fitA4)->Arg(5)->Arg(20)->Arg(60)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(fitWide)->Arg(5)->Arg(20)->Arg(60)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
