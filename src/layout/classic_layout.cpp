// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/classic_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tessaly {

namespace {

// Puts each leaf's cell on the leaf's rectangle.
auto placeCells(CollageDocument& d) {
    // The returned callback holds `d` by reference, so it must not outlive `d`. Leaves with no
    // valid cell are skipped.
    return [&d](int leaf, const IntRect& r) {
        const int c = d.classicNodes[leaf].cell;
        if (c >= 0 && c < int(d.classicCells.size())) d.classicCells[c].place(r);
    };
}

void refitLeaves(CollageDocument& d, int node, LayoutContext& ctx) {
    refitClassicSubtree(d, node, ctx.draw);
}

// A new random tree of n panes in the Classic content area; the position of its first leaf.
int buildTree(CollageDocument& d, int n, LayoutContext& ctx) {
    // With `n` of 0, the node list stays empty and the root stays at -1.
    d.classicNodes.clear();
    d.classicRoot = -1;
    if (n > 0) {
        d.classicNodes.emplace_back(d.classicContentArea(), d.spacingX);
        d.classicRoot = 0;
        splitRandomly(d.classicNodes, 0, n - 1, ctx.random);
    }
    return compactClassicNodes(d.classicNodes, d.classicRoot);
}

Cell newPane() {
    Cell c;
    c.cropToCell = true;
    return c;
}

QRect grownByShadow(const CollageDocument& d, QRect r) {
    // Shadow offsets of (3, -5) grow the rectangle by 3 px on the left and right and 5 px on the
    // top and bottom, whichever way the shadow falls.
    const int dx = std::abs(d.shadowOffsetX), dy = std::abs(d.shadowOffsetY);
    return r.adjusted(-dx, -dy, dx, dy);
}

} // namespace

void layoutClassic(CollageDocument& d, LayoutMode mode, LayoutContext& ctx) {
    switch (mode) {
    case LayoutMode::New: {
        // Existing panes are kept. The tree is rebuilt only when the photo count no longer matches
        // the number of cells.
        if (!d.classicCells.empty()) {
            // The count asked for differs from the panes kept: a tree of the new count first.
            if (d.classicCells.size() != size_t(std::max(d.photoCount, 0)))
                layoutClassic(d, LayoutMode::Count, ctx);
            assignPendingPhotos(d, CollageStyle::Classic, ctx);
            layoutClassic(d, LayoutMode::Resize, ctx);
            return;
        }
        ctx.seedRandom();
        const int n = std::max(d.photoCount, 0);
        // A count of 0 or less builds no tree and no cells.
        if (n == 0) return;
        // Text items rescale against the plain content area, so that is what is recorded.
        d.classicArea = d.contentArea();
        size_t i = size_t(buildTree(d, n, ctx));
        // Refused splits leave fewer leaves than photos: the cells that exist still get theirs.
        for (int k = 0; k < n && i < d.classicNodes.size(); ++k, ++i) {
            Cell c = newPane();
            // A cell's index is its position in `classicCells`.
            c.index = int(d.classicCells.size());
            c.place(d.classicNodes[i].rect());
            d.classicNodes[i].cell = c.index;
            d.classicCells.push_back(std::move(c));
        }
        assignPendingPhotos(d, CollageStyle::Classic, ctx);
        break;
    }
    case LayoutMode::Resize:
        // The tree is laid out again only when one exists and the content area has room. Text
        // items are rescaled in either case.
        if (d.classicRoot >= 0 && CollageDocument::hasRoom(d.classicContentArea()))
            layoutSubtree(d.classicNodes, d.classicRoot, d.classicContentArea(), d.spacingX, placeCells(d));
        rescaleTextItems(d);
        break;

    case LayoutMode::Count: {
        const int n = std::max(d.photoCount, 0);
        size_t i = size_t(buildTree(d, n, ctx));
        // Cells beyond the leaves (refused splits) would belong to no pane: drop them too.
        const size_t cells = std::min(size_t(n), d.classicNodes.size() - i);
        d.classicCells.resize(cells, newPane());
        for (size_t k = 0; k < d.classicCells.size(); ++k, ++i) {
            Cell& c = d.classicCells[k];
            c.index = int(k);
            c.place(d.classicNodes[i].rect());
            d.classicNodes[i].cell = int(k);
            c.refit(ctx.draw);
        }
        break;
    }
    case LayoutMode::Shape:
        return;
    }
}

int leafAt(const CollageDocument& d, QPointF p) {
    // Flooring maps -0.5 to -1, where a plain int cast would give 0 and hit the wrong leaf.
    const int x = int(std::floor(p.x()));
    const int y = int(std::floor(p.y()));
    // Only leaves are tested, from the last node back, and the first that contains the point wins.
    for (int i = int(d.classicNodes.size()) - 1; i >= 0; --i) {
        const SplitNode& n = d.classicNodes[i];
        if (!n.isSplit && n.contains(x, y)) return i;
    }
    return -1;
}

bool canSplitCell(const CollageDocument& d, QPointF p, SplitOrientation orientation) {
    if (d.style != CollageStyle::Classic) return false;
    const int leaf = leafAt(d, p);
    if (leaf < 0) return false;
    const int c = d.classicNodes[leaf].cell;
    if (c < 0 || c >= int(d.classicCells.size())) return false;
    const Cell& cell = d.classicCells[c];
    // The cell must be wider than 12 px to split left and right, and taller than 12 px to split
    // top and bottom.
    return orientation == SplitOrientation::LeftRight ? cell.width > 12 : cell.height > 12;
}

std::optional<QRect> splitCell(CollageDocument& d, QPointF p, SplitOrientation orientation,
                               LayoutContext& ctx) {
    if (orientation != SplitOrientation::LeftRight && orientation != SplitOrientation::TopBottom)
        return std::nullopt;
    if (!canSplitCell(d, p, orientation)) return std::nullopt;
    const int leaf = leafAt(d, p);
    // The node is a copy because the push_backs below can reallocate the list. It is written back
    // before the children are appended.
    SplitNode node = d.classicNodes[leaf];
    node.isSplit = true;
    node.orientation = orientation;
    // A unit() of 0.5 gives int(55) / 100 = 0.55.
    node.ratio = int(ctx.random.unit() * 20 + 45) / 100.0;
    const int g = node.spacing;
    // A gap of 5 gives 3 px before the divider and 2 px after it. An odd gap puts its extra pixel
    // on the first side.
    const int half1 = (g + 1) / 2;
    const int half2 = g - half1;
    const int L = node.left, T = node.top, R = node.right, B = node.bottom;
    IntRect a, b;
    if (orientation == SplitOrientation::TopBottom) {
        // With T = 0, B = 200, ratio 0.55 and a gap of 5, the first child ends at 110 - 3 = 107
        // and the second begins at 110 + 2 = 112.
        a = {L, T, R, int((B - T) * node.ratio + T - half1)};
        b = {L, int((B - T) * node.ratio + T + half2), R, B};
    } else {
        a = {L, T, int((R - L) * node.ratio + L - half1), B};
        b = {int((R - L) * node.ratio + L + half2), T, R, B};
    }
    auto makeChild = [&](const IntRect& r, int halfGap) {
        SplitNode child(r, g);
        child.parent = leaf;
        child.halfGap = halfGap;
        return child;
    };
    SplitNode first = makeChild(a, half1);
    SplitNode second = makeChild(b, half2);

    // The existing photo stays in the first child. The second child gets a new empty pane at the
    // end of the cell list.
    const int moved = node.cell;
    node.cell = -1;
    first.cell = moved;
    Cell& kept = d.classicCells[moved];
    kept.place(first.rect());
    kept.refit(ctx.draw);

    Cell fresh = newPane();
    fresh.index = int(d.classicCells.size());
    fresh.place(second.rect());
    second.cell = fresh.index;
    d.classicCells.push_back(std::move(fresh));

    // The children's indices are taken before they are appended, so they name the two new entries.
    node.first = int(d.classicNodes.size());
    node.second = node.first + 1;
    d.classicNodes[leaf] = node;
    d.classicNodes.push_back(first);
    d.classicNodes.push_back(second);
    compactClassicNodes(d.classicNodes, d.classicRoot);

    d.photoCount += 1;
    // The area to repaint is the whole former leaf, grown by the shadow.
    return grownByShadow(d, QRect(L, T, R - L, B - T));
}

std::optional<QRect> mergeCell(CollageDocument& d, QPointF p, LayoutContext& ctx) {
    if (d.style != CollageStyle::Classic) return std::nullopt;
    const int q = leafAt(d, p);
    if (q < 0) return std::nullopt;
    NodeList& nodes = d.classicNodes;
    const int idx = nodes[q].cell;
    // When the merged leaf is the root, the whole client area is repainted.
    QRect area(0, 0, d.clientWidth, d.clientHeight);
    std::vector<int> dropped;

    if (const int parent = nodes[q].parent; parent >= 0) {
        area = nodes[parent].rect().toQRect();
        const int sibling = nodes[parent].first == q ? nodes[parent].second : nodes[parent].first;
        nodes[q].cell = -1;
        dropped.push_back(q);
        SplitNode& par = nodes[parent];
        SplitNode& sib = nodes[sibling];
        // When the sibling is a leaf, the parent becomes a leaf holding the sibling's cell, and
        // both children are dropped.
        if (!sib.isSplit) {
            par.isSplit = false;
            par.ratio = -1.0;
            par.orientation.reset();
            par.cell = sib.cell;
            sib.cell = -1;
            dropped.push_back(sibling);
            par.first = par.second = -1;
            if (par.cell >= 0) {
                d.classicCells[par.cell].place(par.rect());
                d.classicCells[par.cell].refit(ctx.draw);
            }
        } else {
            // When the sibling is split, its subtree is laid into the parent's rectangle. The
            // parent then takes over its divider and children, and the sibling node alone is
            // dropped.
            relayoutSubtree(nodes, sibling, par.rect(), placeCells(d));
            par.orientation = sib.orientation;
            par.ratio = sib.ratio;
            par.first = sib.first;
            par.second = sib.second;
            nodes[par.first].parent = parent;
            nodes[par.second].parent = parent;
            sib.first = sib.second = -1;
            dropped.push_back(sibling);
            refitLeaves(d, par.first, ctx);
            refitLeaves(d, par.second, ctx);
        }
    } else {
        nodes[q].cell = -1;
        dropped.push_back(q);
        // Merging the only leaf leaves an empty tree.
        d.classicRoot = -1;
    }
    compactClassicNodes(nodes, d.classicRoot, dropped);
    // The cell is removed after compaction. `removeClassicCell` then shifts the leaves' cell
    // numbers past it.
    if (idx >= 0) removeClassicCell(d, idx);

    d.photoCount -= 1;
    return grownByShadow(d, area);
}

bool moveDivider(CollageDocument& d, int node, double ratio, LayoutContext& ctx) {
    // The node must exist and be split, since a leaf has no divider to move.
    if (node < 0 || node >= int(d.classicNodes.size()) || !d.classicNodes[node].isSplit) return false;
    SplitNode& n = d.classicNodes[node];
    const double old = n.ratio;
    n.ratio = ratio;
    relayoutSubtree(d.classicNodes, node, n.rect(), placeCells(d));
    const QSize smallest = smallestLeaf(d.classicNodes, node);
    // When any leaf would fall below 5 px, the old ratio is restored and laid out again.
    if (smallest.width() < 5 || smallest.height() < 5) {
        n.ratio = old;
        relayoutSubtree(d.classicNodes, node, n.rect(), placeCells(d));
        return false;
    }
    // Cells are refitted only once the new ratio is accepted.
    refitLeaves(d, node, ctx);
    return true;
}

void placeClassicSubtree(CollageDocument& d, int node, const IntRect& r) {
    relayoutSubtree(d.classicNodes, node, r, placeCells(d));
}

void refitClassicSubtree(CollageDocument& d, int node, const CellDrawContext& ctx) {
    for (int leaf : leavesOf(d.classicNodes, node)) {
        const int c = d.classicNodes[leaf].cell;
        if (c >= 0 && c < int(d.classicCells.size())) d.classicCells[c].refit(ctx);
    }
}

void removeClassicCell(CollageDocument& d, int index) {
    // An index out of range changes nothing.
    if (index < 0 || index >= int(d.classicCells.size())) return;
    d.classicCells.erase(d.classicCells.begin() + index);
    renumber(d.classicCells);
    // Leaves name their cell by position: the ones past the removed cell move down by one.
    for (SplitNode& n : d.classicNodes)
        if (n.cell > index)
            --n.cell;
        else if (n.cell == index)
            n.cell = -1;
}

} // namespace tessaly
