// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/layout_context.h"

namespace tessaly {

// One random square and tilt for a Free cell.
struct FreePlacement {
    float x, y, side;
    int tilt;
};
FreePlacement randomFreeRect(const CollageDocument& d, Random& random);

// Lays out the Free scatter, or its Circular or Heart arrangement (mode Shape).
void layoutFree(CollageDocument& d, LayoutMode mode, LayoutContext& ctx);
// Every Free cell at a new random place and tilt.
void scatterFree(CollageDocument& d, LayoutContext& ctx);
// The Free cells carried from the recorded area to today's content area.
void rescaleFreeCells(CollageDocument& d, LayoutContext& ctx);
void layoutCircle(CollageDocument& d, LayoutContext& ctx);
void layoutHeart(CollageDocument& d, LayoutContext& ctx);
void jitter(Cell& cell, int amplitude, Random& random);

} // namespace tessaly
