// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "layout/layout_mode.h"
#include "model/collage_document.h"
#include "model/draw_context.h"
#include "model/pending_photo.h"
#include "model/random.h"

namespace tessaly {

// What a layout needs besides the document: the shared random generator (seeded from the time
// unless a seed is fixed), the photos waiting for cells, and how cells are drawn when refitted.
struct LayoutContext {
    Random& random;
    std::optional<std::uint32_t> fixedSeed;
    std::vector<PendingPhoto>* pending = nullptr;
    CellDrawContext draw;

    void seedRandom();
};

// Every cell of a list numbered by its position.
void renumber(CellList& cells);

// The pending photos into the style's cells in order; surplus cells are cleared.
void assignPendingPhotos(CollageDocument& d, CollageStyle s, LayoutContext& ctx);

// Carries the current style's captions from its recorded area to today's content area, and
// records it (an area with no room is never recorded).
void rescaleTextItems(CollageDocument& d);

// Lays out the current style again in the given mode (styles without cells: nothing).
void relayout(CollageDocument& d, LayoutMode mode, LayoutContext& ctx);

} // namespace tessaly
