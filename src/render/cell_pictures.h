// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRectF>

#include <map>
#include <utility>

#include "model/cell.h"
#include "model/collage_document.h"
#include "model/draw_context.h"

namespace tessaly {

// A cell drawn at its size for the screen, clipped to what can show of it there.
struct CellPicture {
    QImage image;
    // The part of the cell the picture covers, as fractions of the cell's width and height.
    QRectF area{0, 0, 1, 1};
};

// Draws the cell's photo (or its empty look) at the cell's size; only the pixels that can
// show inside the context's screen area are made.
CellPicture drawCellPicture(const Cell& c, const CellDrawContext& ctx);

// The screen pictures of a session's cells, keyed by style and position in its list. A picture
// remembers the cell it was drawn from and is drawn again once that cell shows something else;
// a cell that only changed its size keeps its picture stretched until it is drawn again on
// purpose (a window being resized is not redrawn at every step).
class CellPictures {
public:
    // Draws the picture of cell `index` of `style` now.
    const CellPicture& draw(CollageStyle style, int index, const Cell& c, const CellDrawContext& ctx);
    // Draws every cell of the style's list now.
    void drawAll(const CollageDocument& d, CollageStyle style, const CellDrawContext& ctx);
    // Draws the cells of the style's list whose pictures are missing or show something else,
    // and forgets pictures of cells that are gone.
    void refresh(const CollageDocument& d, CollageStyle style, const CellDrawContext& ctx);
    // The picture of a cell, if one is kept for it and it still shows what the cell holds.
    const CellPicture* find(CollageStyle style, int index, const Cell& c, const CellDrawContext& ctx) const;
    void clear() { entries.clear(); }

private:
    struct Entry {
        CellPicture picture;
        Cell drawnFrom;
        bool framed = false;
    };
    static bool stillShows(const Entry& e, const Cell& c, const CellDrawContext& ctx);
    std::map<std::pair<CollageStyle, int>, Entry> entries;
};

} // namespace tessaly
