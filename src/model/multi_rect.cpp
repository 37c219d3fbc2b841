/*
 * Builds and lays out the Classic mosaic's split tree. Its nodes live on the heap, owned by a
 * NodeList, and link to each other through raw parent and child pointers. splitNode turns a leaf
 * into a split node and appends its two children, and splitRandomly repeats that across a subtree.
 * layoutSubtree or relayoutSubtree then give every node its rectangle and hand each leaf's
 * rectangle to its cell. Moving a unique_ptr keeps its object in place, so the tree's pointers to
 * kept nodes survive compactClassicNodes, which destroys only nodes marked removed.
 */
#include "model/multi_rect.h"

#include "model/img_rect.h"
#include "model/random.h"

#include <algorithm>

namespace tessaly {

namespace {

// A child inherits its parent's spacing and records the gap half cut from its own side of the
// divider, which relayoutSubtree reads back later.
std::unique_ptr<CMulitRect> makeChild(CMulitRect& parent, const IntRect& r, int halfGap) {
    auto child = std::make_unique<CMulitRect>(r, parent.spacing);
    child->parent = &parent;
    child->halfGap = halfGap;
    return child;
}

// Where the divider of a split node falls, from its top or left edge.
int dividerOffset(const CMulitRect& node, const IntRect& r) {
    const int extent = node.orientation == kSplitTopBottom ? r.height() : r.width();
    return static_cast<int>(node.ratio * extent);
}

// The two parts of `r` either side of the divider, the first ending `before` pixels short of
// it and the second starting `after` pixels past it.
std::pair<IntRect, IntRect> partsOf(const CMulitRect& node, const IntRect& r, int before, int after) {
    const int s = dividerOffset(node, r);
    if (node.orientation == kSplitTopBottom)
        return {{r.left, r.top, r.right, r.top + s - before}, {r.left, r.top + s + after, r.right, r.bottom}};
    return {{r.left, r.top, r.left + s - before, r.bottom}, {r.left + s + after, r.top, r.right, r.bottom}};
}

} // namespace

void CMulitRect::setRect(const IntRect& r) {
    left = r.left;
    top = r.top;
    right = r.right;
    bottom = r.bottom;
}

bool splitNode(NodeList& nodes, CMulitRect& node, Random& random) {
    const int w = node.right - node.left;
    const int h = node.bottom - node.top;
    // Gap halves: spacing 5 gives h1 = 3 to the first child and 2 to the second, so the two parts
    // end exactly `spacing` apart; an odd spacing puts the extra pixel before the divider.
    if (w <= 10 || h <= 10) return false;
    node.orientation = h < w ? kSplitLeftRight : kSplitTopBottom;
    node.ratio = static_cast<int>(random.unit() * 20 + 45) / 100.0;
    const int g = node.spacing;
    const int h1 = (g + 1) / 2;
    const auto [a, b] = partsOf(node, node.rect(), h1, g - h1);
    auto first = makeChild(node, a, h1);
    auto second = makeChild(node, b, g - h1);
    node.first = first.get();
    node.second = second.get();
    nodes.push_back(std::move(first));
    nodes.push_back(std::move(second));
    node.isSplit = true;
    return true;
}

void splitRandomly(NodeList& nodes, CMulitRect* node, int n, Random& random) {
    // Each pass spends one split on `node`, sends n / 2 of the rest into a randomly chosen child
    // and keeps the remainder for the other. For n = 5 that is 1 split here, 2 in the recursive
    // call and 2 over later passes. A refused split ends the branch early, so fewer than n splits
    // may be made.
    while (n > 0 && node) {
        if (!splitNode(nodes, *node, random)) return;
        if (n == 1) return;
        const int b = static_cast<int>(random.unit() * 9 + 1);
        if (b % 2 == 0) {
            splitRandomly(nodes, node->first, n / 2, random);
            node = node->second;
        } else {
            splitRandomly(nodes, node->second, n / 2, random);
            node = node->first;
        }
        n = n - (n / 2 + 1);
    }
}

void layoutSubtree(CMulitRect& node, const IntRect& r, int gap) {
    node.setRect(r);
    node.spacing = gap;
    if (!node.isSplit) {
        if (node.cell) node.cell->place(r);
        return;
    }
    // The halves are recomputed from the new gap and stored in the children after their layout, so
    // a later relayoutSubtree keeps them.
    const int h1 = (gap + 1) / 2;
    const int h2 = gap - h1;
    const auto [a, b] = partsOf(node, r, h1, h2);
    if (node.first) {
        layoutSubtree(*node.first, a, gap);
        node.first->halfGap = h1;
    }
    if (node.second) {
        layoutSubtree(*node.second, b, gap);
        node.second->halfGap = h2;
    }
}

void relayoutSubtree(CMulitRect& node, const IntRect& r) {
    node.setRect(r);
    if (!node.isSplit) {
        if (node.cell) node.cell->place(r);
        return;
    }
    // The first child's half gap is applied on both sides of the divider; a split node without a
    // first child uses 0.
    const int k = node.first ? node.first->halfGap : 0;
    const auto [a, b] = partsOf(node, r, k, k);
    if (node.first) relayoutSubtree(*node.first, a);
    if (node.second) relayoutSubtree(*node.second, b);
}

IntRect dividerRect(const CMulitRect& node) {
    if (node.orientation == kSplitTopBottom) {
        // The bar starts one pixel before the divider offset: top 0, height 100 and ratio 0.5 give
        // rows 49 and 50.
        const int y = node.top + static_cast<int>(node.ratio * (node.bottom - node.top)) - 1;
        return {node.left, y, node.right, y + 2};
    }
    const int x = node.left + static_cast<int>((node.right - node.left) * node.ratio) - 1;
    return {x, node.top, x + 2, node.bottom};
}

void refitSubtree(CMulitRect& node, const CellDrawContext& ctx) {
    if (!node.isSplit) {
        if (node.cell) node.cell->refit(ctx);
        return;
    }
    if (node.first) refitSubtree(*node.first, ctx);
    if (node.second) refitSubtree(*node.second, ctx);
}

QSize smallestLeaf(const CMulitRect& node) {
    // Each leaf dimension is capped at 5000, and a split node with no children reports 5000 x
    // 5000.
    if (!node.isSplit)
        return QSize(std::min(5000, node.right - node.left), std::min(5000, node.bottom - node.top));
    QSize best(5000, 5000);
    for (const CMulitRect* child : {node.first, node.second}) {
        if (!child) continue;
        const QSize s = smallestLeaf(*child);
        best = QSize(std::min(best.width(), s.width()), std::min(best.height(), s.height()));
    }
    return best;
}

int compactClassicNodes(NodeList& nodes) {
    NodeList splits, leaves;
    // Kept nodes move out as whole unique_ptrs, so their addresses, and the tree's pointers to
    // them, do not change.
    for (auto& n : nodes) {
        if (n->removed) continue; // destroyed with the old list
        (n->isSplit ? splits : leaves).push_back(std::move(n));
    }
    const int count = static_cast<int>(splits.size());
    nodes = std::move(splits);
    for (auto& l : leaves)
        nodes.push_back(std::move(l));
    return count;
}

} // namespace tessaly
