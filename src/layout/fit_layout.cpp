// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/fit_layout.h"

#include "layout/fill_shuffle.h"
#include "layout/fit_arrangement.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tessaly {

namespace {

void resizeFitList(CollageDocument& d) {
    const size_t n = size_t(std::clamp(d.photoCount, 0, kMaxFitPhotos));
    while (d.fitCells.size() > n)
        d.fitCells.pop_back();
    while (d.fitCells.size() < n) {
        Cell c;
        c.cropToCell = true;
        d.fitCells.push_back(std::move(c));
    }
    renumber(d.fitCells);
}

// The arrangement asked for by the Fit cells in list order.
FitRequest fitRequest(const CollageDocument& d) {
    const IntRect inner = d.classicContentArea();
    FitRequest q;
    q.area = {double(inner.left), double(inner.top), double(inner.width()), double(inner.height())};
    q.gapX = d.spacingX;
    q.gapY = d.spacingY;
    q.cropTolerance = std::clamp(d.fitCrop, 0, kMaxFitCrop) / 100.0;
    q.ratios.reserve(d.fitCells.size());
    // A cell still waiting for its photo takes the usual 4:3.
    for (const Cell& c : d.fitCells)
        q.ratios.push_back(c.imageWidth > 0 && c.imageHeight > 0 ? double(c.imageWidth) / c.imageHeight
                                                                 : 4.0 / 3.0);
    return q;
}

} // namespace

double arrangeFitCells(CollageDocument& d, const CellDrawContext& draw) {
    const IntRect content = d.contentArea();
    const FitArrangement f = arrangeFit(fitRequest(d));
    double covered = 0;
    for (size_t i = 0; i < d.fitCells.size(); ++i) {
        Cell& c = d.fitCells[i];
        const FitBox& b = f.cells[i];
        // Each edge rounds on its own, so neighbours keep the spacing to within a pixel.
        c.place({int(std::lround(b.x)), int(std::lround(b.y)), int(std::lround(b.x + b.w)),
                 int(std::lround(b.y + b.h))});
        c.cropToCell = true;
        c.rotation = 0;
        c.refit(draw);
        covered += double(c.width) * c.height;
    }
    return CollageDocument::hasRoom(content) ? covered / (double(content.width()) * content.height()) : 0;
}

void layoutFit(CollageDocument& d, LayoutMode mode, LayoutContext& ctx) {
    switch (mode) {
    case LayoutMode::New:
        if (d.fitCells.empty()) d.fitArea = d.contentArea();
        resizeFitList(d);
        assignPendingPhotos(d, CollageStyle::Fit, ctx);
        arrangeFitCells(d, ctx.draw);
        rescaleTextItems(d);
        break;
    case LayoutMode::Resize:
        arrangeFitCells(d, ctx.draw);
        rescaleTextItems(d);
        break;
    case LayoutMode::Count:
        resizeFitList(d);
        arrangeFitCells(d, ctx.draw);
        break;
    case LayoutMode::Shape:
        break;
    }
}

void shuffleFit(CollageDocument& d, LayoutContext& ctx) {
    const int n = int(d.fitCells.size());
    // A few new orders are drawn and the one that fills the page best is shown: the order
    // changes what the photos' shapes can fill, most of all with few photos.
    const int tries = n <= 30 ? 8 : n <= 120 ? 3 : 1;
    const FitRequest asIs = fitRequest(d);
    std::vector<int> best;
    double bestCover = -1;
    for (int t = 0; t < tries; ++t) {
        std::vector<int> order(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            order[size_t(i)] = i;
        shuffleOrder(
            n, ctx.random, [&order](int i, int j) { std::swap(order[size_t(i)], order[size_t(j)]); }, true);
        FitRequest q = asIs;
        for (int i = 0; i < n; ++i)
            q.ratios[size_t(i)] = asIs.ratios[size_t(order[size_t(i)])];
        const double cover = tries > 1 ? arrangeFit(q).covered : 0;
        if (cover > bestCover) {
            bestCover = cover;
            best = std::move(order);
        }
    }
    CellList shuffled;
    shuffled.reserve(size_t(n));
    for (int i : best)
        shuffled.push_back(std::move(d.fitCells[size_t(i)]));
    d.fitCells = std::move(shuffled);
    renumber(d.fitCells);
    arrangeFitCells(d, ctx.draw);
}

} // namespace tessaly
