// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "layout/fit_tree.h"

namespace tessaly {

// Trees of cuts worth measuring for photos of the given shapes on a box `target` times as
// wide as high: justified rows and columns for a range of counts, and balanced cut trees.
std::vector<FitTree> fitCandidates(const std::vector<double>& ratios, double target);

// Photos in rows of about `rowRatio` width per height each (columns when `columns`).
FitTree justifiedLines(const std::vector<double>& ratios, double rowRatio, bool columns);
// A balanced tree of cuts whose shape follows the photos' shapes towards `target`.
FitTree balancedCuts(const std::vector<double>& ratios, double target);

} // namespace tessaly
