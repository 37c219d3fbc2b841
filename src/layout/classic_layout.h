// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QRect>

#include <optional>

#include "layout/layout_context.h"

namespace tessaly {

// Lays out the Classic mosaic: a random split tree of `photoCount` panes in the content area.
void layoutClassic(CollageDocument& d, LayoutMode mode, LayoutContext& ctx);

// The leaf under a client point, searched from the last node to the first; -1 for none.
int leafAt(const CollageDocument& d, QPointF p);
bool canSplitCell(const CollageDocument& d, QPointF p, SplitOrientation orientation);
// Splits the pane under the point in two; the area to repaint, or nothing when refused.
std::optional<QRect> splitCell(CollageDocument& d, QPointF p, SplitOrientation orientation,
                               LayoutContext& ctx);
// Merges the pane under the point into its neighbour; the area to repaint, or nothing.
std::optional<QRect> mergeCell(CollageDocument& d, QPointF p, LayoutContext& ctx);
// Moves split node `node`'s divider to `ratio` of its extent and lays both sides out again,
// keeping every pane at least 5 pixels; false when that cannot hold.
bool moveDivider(CollageDocument& d, int node, double ratio, LayoutContext& ctx);
// Lays the subtree of `node` into `r` and moves its cells there without fitting their pictures
// again: the live steps of a divider drag, refitted once at its end.
void placeClassicSubtree(CollageDocument& d, int node, const IntRect& r);
// Fits the picture of every cell under `node` to its pane again.
void refitClassicSubtree(CollageDocument& d, int node, const CellDrawContext& ctx);
void removeClassicCell(CollageDocument& d, int index);

} // namespace tessaly
