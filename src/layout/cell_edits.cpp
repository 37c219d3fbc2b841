// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/cell_edits.h"

#include "layout/free_layout.h"

#include <algorithm>

namespace tessaly {

bool canDeletePhoto(const CollageDocument& d, int selected) {
    // Only Free collages allow this, and `selected` must be a valid index into `freeCells`.
    return d.style == CollageStyle::Free && selected >= 0 && selected < int(d.freeCells.size());
}

bool deletePhoto(CollageDocument& d, int selected, LayoutContext& ctx) {
    if (!canDeletePhoto(d, selected)) return false;
    d.freeCells.erase(d.freeCells.begin() + selected);
    // Renumbering after the erase keeps each cell's index equal to its new position.
    renumber(d.freeCells);
    d.photoCount -= 1;
    // Only heart and circle shapes are laid out again, because their placement depends on the
    // count.
    if (d.heartShape || d.circularShape) layoutFree(d, LayoutMode::Shape, ctx);
    return true;
}

bool canArrange(const CollageDocument& d, int selected, Arrange kind) {
    if (!canDeletePhoto(d, selected)) return false;
    const int last = int(d.freeCells.size()) - 1;
    // The last cell is already on top, so ToTop and Up need `selected` below it. Down and ToBottom
    // need a cell beneath it.
    if (kind == Arrange::ToTop || kind == Arrange::Up) return selected < last;
    return selected > 0;
}

std::optional<int> arrange(CollageDocument& d, int selected, Arrange kind) {
    if (!canArrange(d, selected, kind)) return std::nullopt;
    const int s = selected;
    const int n = int(d.freeCells.size());
    auto at = d.freeCells.begin();
    int now = s;
    switch (kind) {
    case Arrange::ToTop:
        // With 5 cells and `s` = 1, order a,B,c,d,e becomes a,c,d,e,B, and B is now at 4.
        std::rotate(at + s, at + s + 1, at + n);
        now = n - 1;
        break;
    case Arrange::Up:
        std::swap(d.freeCells[s], d.freeCells[s + 1]);
        now = s + 1;
        break;
    case Arrange::Down:
        std::swap(d.freeCells[s], d.freeCells[s - 1]);
        now = s - 1;
        break;
    case Arrange::ToBottom:
        // With `s` = 3, order a,b,c,D,e becomes D,a,b,c,e, and D is now at 0.
        std::rotate(at, at + s, at + s + 1);
        now = 0;
        break;
    }
    renumber(d.freeCells);
    return now;
}

} // namespace tessaly
