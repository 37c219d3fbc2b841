// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/layout_context.h"

namespace tessaly {

// Lays out the Fit style: `photoCount` cells, each in its photo's shape, filling the content
// area as fully as the photos allow.
void layoutFit(CollageDocument& d, LayoutMode mode, LayoutContext& ctx);
// Places the Fit cells afresh from their photos' shapes, in list order, and refits them;
// the share of the content area the cells cover.
double arrangeFitCells(CollageDocument& d, const CellDrawContext& draw);
// "Shuffle" of the Fit style: the photos in a new order (the best filling of a few drawn),
// arranged afresh.
void shuffleFit(CollageDocument& d, LayoutContext& ctx);

} // namespace tessaly
