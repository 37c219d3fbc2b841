// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/fit_arrangement.h"

#include "layout/fit_candidates.h"

#include <algorithm>
#include <cmath>

namespace tessaly {

double fitCrop(double photoRatio, double cellRatio) {
    if (!(photoRatio > 0) || !(cellRatio > 0)) return 0;
    return 1 - std::min(photoRatio / cellRatio, cellRatio / photoRatio);
}

namespace {

struct Scored {
    FitArrangement arrangement;
    double spread = 0; // standard deviation of the photos' log areas
};

Scored score(std::vector<FitBox> cells, const FitBox& area, double stretch) {
    Scored s;
    double sum = 0, logSum = 0, logSquares = 0;
    for (const FitBox& b : cells) {
        const double a = std::max(b.w, 0.0) * std::max(b.h, 0.0);
        sum += a;
        const double l = std::log(std::max(a, 1e-9));
        logSum += l;
        logSquares += l * l;
    }
    const double n = double(cells.size());
    const double mean = logSum / n;
    s.spread = std::sqrt(std::max(0.0, logSquares / n - mean * mean));
    s.arrangement.covered = sum / (area.w * area.h);
    s.arrangement.stretch = stretch;
    s.arrangement.cells = std::move(cells);
    return s;
}

// The stretch within the tolerance that brings the tree closest to the box's shape: a few
// rounds suffice since the gaps change the tree's shape only a little with the stretch.
double bestStretch(FitTree& tree, const FitRequest& q) {
    const double low = 1 - q.cropTolerance;
    const double high = 1 / low;
    double g = 1;
    for (int round = 0; round < 4 && high > low; ++round) {
        tree.measure(q.ratios, g, q.gapX, q.gapY);
        const FitNode& r = tree.nodes[size_t(tree.root)];
        const double wanted = (q.area.w - r.offset) / (r.slope * q.area.h);
        if (!(wanted > 0)) break;
        g = std::clamp(g * wanted, low, high);
    }
    tree.measure(q.ratios, g, q.gapX, q.gapY);
    return g;
}

bool better(const Scored& a, const Scored& b) {
    // Cover first; within a percent of it the evener page wins.
    if (std::abs(a.arrangement.covered - b.arrangement.covered) > 0.01)
        return a.arrangement.covered > b.arrangement.covered;
    return a.spread < b.spread;
}

} // namespace

FitArrangement arrangeFit(const FitRequest& request) {
    FitRequest q = request;
    FitArrangement none;
    none.cells.resize(q.ratios.size());
    if (q.ratios.empty() || !(q.area.w > 0) || !(q.area.h > 0)) return none;
    // A photo of no known shape takes the usual 4:3; extreme shapes are held to 1:100.
    for (double& r : q.ratios)
        r = std::isfinite(r) && r > 0 ? std::clamp(r, 0.01, 100.0) : 4.0 / 3.0;
    q.cropTolerance = std::isfinite(q.cropTolerance) ? std::clamp(q.cropTolerance, 0.0, 0.5) : 0.0;
    q.gapX = std::max(0.0, q.gapX);
    q.gapY = std::max(0.0, q.gapY);

    std::vector<FitTree> trees = fitCandidates(q.ratios, q.area.w / q.area.h);
    Scored best;
    bool found = false;
    for (FitTree& tree : trees) {
        if (tree.root < 0) continue;
        const double g = bestStretch(tree, q);
        std::vector<FitBox> cells = tree.place(q.area, q.gapX, q.gapY, int(q.ratios.size()));
        // Gaps wider than the room left leave some photo no size: no arrangement at all.
        if (!std::all_of(cells.begin(), cells.end(), [](const FitBox& b) { return b.w > 0 && b.h > 0; }))
            continue;
        Scored s = score(std::move(cells), q.area, g);
        if (!found || better(s, best)) {
            best = std::move(s);
            found = true;
        }
    }
    return found ? best.arrangement : none;
}

} // namespace tessaly
