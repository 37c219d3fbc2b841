// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/free_layout.h"

#include <algorithm>
#include <cmath>

namespace tessaly {

// The square's side is 0.72 times the side of an equal share of the content area, with the share
// count clamped to 1..20. For example, 1000 x 800 = 800000 shared by 4 gives 200000; its square
// root is about 447, so the side is about 322. The product uses long long so that large areas do
// not overflow int, and area / k is an integer division.
FreePlacement randomFreeRect(const CollageDocument& d, Random& random) {
    const IntRect a = d.contentArea();
    const long long area = static_cast<long long>(a.height()) * a.width();
    const int k = std::clamp(d.photoCount, 1, 20);
    const double side = CollageDocument::hasRoom(a) ? std::sqrt(double(area / k)) * 0.72 : 0.0;
    FreePlacement p;
    // With no room the cell collapses to a zero square at the area's top-left corner, untilted, so
    // it keeps a defined place until a later rescale lays it out afresh.
    if (!CollageDocument::hasRoom(a)) {
        p.x = float(a.left);
        p.y = float(a.top);
        p.side = 0;
        p.tilt = 0;
        return p;
    }
    // Left edges are drawn from a.left to right minus side, truncated to whole pixels, so a unit()
    // of 0 puts the square flush with the left edge.
    p.x = float(int(random.unit() * (int(a.right - side) - a.left) + a.left));
    p.y = float(int(random.unit() * (int(a.bottom - side) - a.top) + a.top));
    p.side = float(side);
    p.tilt = int(random.unit() * 90);
    return p;
}

namespace {

// Free cells are not cropped to their square, and they take the random square and tilt as they
// are.
Cell newFreeCell(const FreePlacement& p, int index) {
    Cell c;
    c.cropToCell = false;
    c.x = p.x;
    c.y = p.y;
    c.width = c.height = p.side;
    c.rotation = p.tilt;
    c.index = index;
    return c;
}

// Only the geometry changes, so the cell keeps its photo; refit redraws it for the new square and
// tilt.
void placeAtRandom(Cell& c, const CollageDocument& d, LayoutContext& ctx) {
    const FreePlacement p = randomFreeRect(d, ctx.random);
    c.x = p.x;
    c.y = p.y;
    c.width = c.height = p.side;
    c.rotation = p.tilt;
    c.refit(ctx.draw);
}

// When both flags are set, the circle wins. With neither flag set, the cells are left where they
// are.
void layoutShape(CollageDocument& d, LayoutContext& ctx) {
    if (d.circularShape)
        layoutCircle(d, ctx);
    else if (d.heartShape)
        layoutHeart(d, ctx);
}

} // namespace

void layoutFree(CollageDocument& d, LayoutMode mode, LayoutContext& ctx) {
    const bool shaped = d.circularShape || d.heartShape;
    switch (mode) {
    case LayoutMode::New:
        // When cells already exist, the earlier scatter is kept: only the count, the photos and
        // the area are brought up to date.
        if (!d.freeCells.empty()) {
            // The count asked for differs from the cells kept: add or drop cells first.
            if (d.freeCells.size() != size_t(std::max(d.photoCount, 0)))
                layoutFree(d, LayoutMode::Count, ctx);
            assignPendingPhotos(d, CollageStyle::Free, ctx);
            layoutFree(d, shaped ? LayoutMode::Shape : LayoutMode::Resize, ctx);
            return;
        }
        // Seeding here makes the first scatter repeatable when the context has a fixed seed.
        ctx.seedRandom();
        for (int i = 0; i < d.photoCount; ++i)
            d.freeCells.push_back(newFreeCell(randomFreeRect(d, ctx.random), i));
        // The area the new cells were made in is recorded, so that a later Resize scales them from
        // it.
        d.freeArea = d.contentArea();
        assignPendingPhotos(d, CollageStyle::Free, ctx);
        break;

    case LayoutMode::Resize:
        rescaleFreeCells(d, ctx);
        rescaleTextItems(d);
        break;

    case LayoutMode::Count: {
        // New cells are placed in today's area: the kept ones must be there first, or a later
        // resize would scale the new ones from an area they were never in.
        if (d.freeArea != d.contentArea()) {
            rescaleFreeCells(d, ctx);
            rescaleTextItems(d);
        }
        // A negative photo count counts as zero. New cells are numbered by their position, and
        // shrinking drops cells from the end, so the first n keep their photos.
        const size_t n = size_t(std::max(d.photoCount, 0));
        while (d.freeCells.size() < n)
            d.freeCells.push_back(newFreeCell(randomFreeRect(d, ctx.random), int(d.freeCells.size())));
        if (d.freeCells.size() > n) d.freeCells.resize(n);
        // A shape places every cell by its list position, so a changed count means the whole shape
        // is laid out again.
        if (shaped) layoutFree(d, LayoutMode::Shape, ctx);
        break;
    }
    case LayoutMode::Shape:
        layoutShape(d, ctx);
        // The shape was laid out in today's area: captions follow there and it is recorded.
        rescaleTextItems(d);
        break;
    }
}

void scatterFree(CollageDocument& d, LayoutContext& ctx) {
    for (Cell& c : d.freeCells)
        placeAtRandom(c, d, ctx);
}

// This does not update freeArea itself. The area is recorded when the captions are rescaled, so
// the two calls go together.
void rescaleFreeCells(CollageDocument& d, LayoutContext& ctx) {
    const IntRect now = d.contentArea();
    const IntRect& before = d.freeArea;
    if (!CollageDocument::hasRoom(now)) return;
    if (!CollageDocument::hasRoom(before)) {
        // The cells were made where there was no room: lay them out afresh now there is.
        if (d.circularShape || d.heartShape)
            layoutShape(d, ctx);
        else
            scatterFree(d, ctx);
        return;
    }
    // The axes scale separately. With a width going from 800 to 1000, sx is 1.25, so a cell at x
    // 100 (left 0) and 80 wide moves to 125 and becomes 100 wide. A page whose shape changes turns
    // square cells into rectangles.
    const double sx = double(now.width()) / before.width();
    const double sy = double(now.height()) / before.height();
    for (Cell& c : d.freeCells) {
        const QSizeF old(c.width, c.height);
        c.x = float(now.left + sx * (c.x - before.left));
        c.width = float(sx * c.width);
        c.y = float(now.top + sy * (c.y - before.top));
        c.height = float(sy * c.height);
        keepOnPage(c.x, c.y, c.width, c.height, old, QSizeF(d.clientWidth, d.clientHeight));
        c.updateScale();
    }
}

// Each offset is unit() * 2a - a, truncated to an integer; with a = 30 and unit() = 0.25 that
// gives 15 - 30 = -15. The tilt only ever grows, by int(unit() * 10).
void jitter(Cell& cell, int a, Random& random) {
    cell.x += float(int(random.unit() * 2 * a - a));
    cell.y += float(int(random.unit() * 2 * a - a));
    cell.rotation += int(random.unit() * 10);
}

} // namespace tessaly
