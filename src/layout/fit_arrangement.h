// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "layout/fit_tree.h"

namespace tessaly {

// What the Fit arrangement needs: each photo's upright width per height, in order, the box
// the photos may use and the gaps between neighbours.
struct FitRequest {
    std::vector<double> ratios;
    FitBox area;
    double gapX = 0, gapY = 0;
    // The part of a photo that may be cut off to fill the page better (0 keeps photos whole).
    double cropTolerance = 0;
};

struct FitArrangement {
    std::vector<FitBox> cells; // one per photo, in the request's order
    double covered = 0;        // the photos' share of the area
    double stretch = 1;        // each cell is this many times as wide per height as its photo
};

// The largest whole-photo arrangement found among justified rows, justified columns and
// balanced trees of cuts, keeping the photos' order; with equal cover, the evenest sizes win.
FitArrangement arrangeFit(const FitRequest& request);

// The crop a cell of shape `cellRatio` imposes on a photo of shape `photoRatio`, 0..1.
double fitCrop(double photoRatio, double cellRatio);

} // namespace tessaly
