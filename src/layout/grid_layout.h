// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

#include "layout/layout_context.h"
#include "model/geometry.h"

namespace tessaly {

// Rectangle of the cell at list position `i` of a rows x cols grid in `area`. Pixels left over
// by the integer division stay at the right and bottom edges.
QRect gridCellRect(const IntRect& area, int rows, int cols, int spacingX, int spacingY, int i);

// Lays out `rows` x `cols` equal cells in the content area.
void layoutGrid(CollageDocument& d, LayoutMode mode, LayoutContext& ctx);

} // namespace tessaly
