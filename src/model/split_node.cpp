// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/split_node.h"

#include "model/random.h"

#include <algorithm>

namespace tessaly {

namespace {

// Takes the list and the parent's index rather than a reference. It is called before the children
// are appended, so it reads the parent's spacing while `nodes` is unchanged.
SplitNode makeChild(const NodeList& nodes, int parent, const IntRect& r, int halfGap) {
    SplitNode child(r, nodes[parent].spacing);
    child.parent = parent;
    child.halfGap = halfGap;
    return child;
}

// Where the divider of a split node falls, from its top or left edge.
int dividerOffset(const SplitNode& node, const IntRect& r) {
    const int extent = node.orientation == SplitOrientation::TopBottom ? r.height() : r.width();
    return static_cast<int>(node.ratio * extent);
}

} // namespace

// Example: x 0..100, ratio 0.5, before 3 and after 2 give parts 0..47 and 52..100; the divider
// offset is truncated toward zero.
std::pair<IntRect, IntRect> splitParts(const SplitNode& node, const IntRect& r, int before, int after) {
    const int s = dividerOffset(node, r);
    if (node.orientation == SplitOrientation::TopBottom)
        return {{r.left, r.top, r.right, r.top + s - before}, {r.left, r.top + s + after, r.right, r.bottom}};
    return {{r.left, r.top, r.left + s - before, r.bottom}, {r.left + s + after, r.top, r.right, r.bottom}};
}

void SplitNode::setRect(const IntRect& r) {
    left = r.left;
    top = r.top;
    right = r.right;
    bottom = r.bottom;
}

bool splitNode(NodeList& nodes, int node, Random& random) {
    SplitNode& n = nodes[node];
    const int w = n.right - n.left;
    const int h = n.bottom - n.top;
    if (w <= 10 || h <= 10) return false;
    n.orientation = h < w ? SplitOrientation::LeftRight : SplitOrientation::TopBottom;
    n.ratio = static_cast<int>(random.unit() * 20 + 45) / 100.0;
    const int g = n.spacing;
    const int h1 = (g + 1) / 2;
    const auto [a, b] = splitParts(n, n.rect(), h1, g - h1);
    n.isSplit = true;
    // The children's indices are the two slots the pushes below will fill, so they are set while
    // `n` is still a valid reference.
    n.first = int(nodes.size());
    n.second = int(nodes.size()) + 1;
    SplitNode first = makeChild(nodes, node, a, h1);
    SplitNode second = makeChild(nodes, node, b, g - h1);
    nodes.push_back(first); // `n` is not used past this point: the list may have moved
    nodes.push_back(second);
    return true;
}

// Children are found again by index after each recursive call, since that call appends nodes and
// can reallocate the list.
void splitRandomly(NodeList& nodes, int node, int n, Random& random) {
    while (n > 0 && node >= 0) {
        if (!splitNode(nodes, node, random)) return;
        if (n == 1) return;
        const int b = static_cast<int>(random.unit() * 9 + 1);
        if (b % 2 == 0) {
            splitRandomly(nodes, nodes[node].first, n / 2, random);
            node = nodes[node].second;
        } else {
            splitRandomly(nodes, nodes[node].second, n / 2, random);
            node = nodes[node].first;
        }
        n = n - (n / 2 + 1);
    }
}

IntRect dividerRect(const SplitNode& node) {
    if (node.orientation == SplitOrientation::TopBottom) {
        const int y = node.top + static_cast<int>(node.ratio * (node.bottom - node.top)) - 1;
        return {node.left, y, node.right, y + 2};
    }
    const int x = node.left + static_cast<int>((node.right - node.left) * node.ratio) - 1;
    return {x, node.top, x + 2, node.bottom};
}

// Iterative depth-first walk: the second child is pushed before the first, so the first is popped
// and listed first. Out-of-range indices, -1 included, are skipped, so a missing child adds
// nothing.
std::vector<int> leavesOf(const NodeList& nodes, int node) {
    std::vector<int> out;
    std::vector<int> stack{node};
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        if (i < 0 || i >= int(nodes.size())) continue;
        if (!nodes[i].isSplit) {
            out.push_back(i);
            continue;
        }
        stack.push_back(nodes[i].second);
        stack.push_back(nodes[i].first);
    }
    return out;
}

// With no leaves under `node`, or an invalid index, the result stays 5000 x 5000.
QSize smallestLeaf(const NodeList& nodes, int node) {
    QSize best(5000, 5000);
    for (int leaf : leavesOf(nodes, node)) {
        const SplitNode& n = nodes[leaf];
        best = QSize(std::min(best.width(), n.right - n.left), std::min(best.height(), n.bottom - n.top));
    }
    return best;
}

int compactClassicNodes(NodeList& nodes, int& root, const std::vector<int>& dropped) {
    std::vector<char> gone(nodes.size(), 0);
    for (int i : dropped)
        if (i >= 0 && i < int(nodes.size())) gone[size_t(i)] = 1;
    std::vector<int> order;
    // Pass 0 collects split nodes and pass 1 leaves, each in list order, skipping dropped ones.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < int(nodes.size()); ++i)
            if (!gone[size_t(i)] && nodes[i].isSplit == (pass == 0)) order.push_back(i);
    int splits = 0;
    std::vector<int> newIndex(nodes.size(), -1);
    // Example: nodes split, leaf, split, leaf, leaf with 3 dropped give order 0, 2, 1, 4, new
    // indices 0, 2, 1, -1, 3 and a return of 2.
    for (int k = 0; k < int(order.size()); ++k) {
        newIndex[order[k]] = k;
        if (nodes[order[k]].isSplit) ++splits;
    }
    // Out-of-range indices, -1 included, map to -1, and dropped ones map to -1 through newIndex.
    auto remap = [&newIndex](int i) { return i >= 0 && i < int(newIndex.size()) ? newIndex[i] : -1; };
    NodeList out;
    out.reserve(order.size());
    for (int i : order) {
        SplitNode n = nodes[i];
        n.first = remap(n.first);
        n.second = remap(n.second);
        n.parent = remap(n.parent);
        out.push_back(n);
    }
    root = remap(root);
    nodes = std::move(out);
    return splits;
}

} // namespace tessaly
