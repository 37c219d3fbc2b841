// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

#include <optional>
#include <vector>

#include "model/geometry.h"

namespace tessaly {

class Random;

// Which way a split node divides: a divider across (top and bottom parts) or down (left and
// right). The values are the project file's.
enum class SplitOrientation : int { TopBottom = 1, LeftRight = 3 };

// One node of the Classic mosaic's split tree. Split nodes divide their rectangle in two at
// `ratio` of their height (TopBottom) or width (LeftRight); leaves carry one cell.
// Nodes refer to each other and to their cell by index (-1: none), so a tree copies as a value.
struct SplitNode {
    SplitNode() = default;
    SplitNode(const IntRect& r, int gap)
        : left(r.left)
        , top(r.top)
        , right(r.right)
        , bottom(r.bottom)
        , spacing(gap) {}

    int left = 0, top = 0, right = 0, bottom = 0;
    int cell = -1; // index into the Classic cell list
    bool isSplit = false;
    std::optional<SplitOrientation> orientation; // none for a leaf
    double ratio = -1.0;
    int first = -1;
    int second = -1;
    int spacing = 0;
    int halfGap = 0;
    int parent = -1;

    IntRect rect() const { return {left, top, right, bottom}; }
    void setRect(const IntRect& r);
    bool contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
    bool operator==(const SplitNode&) const = default;
};

using NodeList = std::vector<SplitNode>;

// Divides leaf `node` automatically along its longer side at a random ratio of 0.45..0.64 and
// appends its two children to `nodes`. Refuses (false) when the leaf is 10 pixels or less in
// either direction.
bool splitNode(NodeList& nodes, int node, Random& random);

// Performs n further splits inside the subtree of `node`, appending the new nodes.
void splitRandomly(NodeList& nodes, int node, int n, Random& random);

// Lays the whole subtree into `r` with a new spacing; every divider keeps its fraction. Each
// leaf's rectangle is handed to `placeLeaf` (leaf index, rectangle).
template <class PlaceLeaf>
void layoutSubtree(NodeList& nodes, int node, const IntRect& r, int gap, PlaceLeaf placeLeaf);

// Lays the subtree into `r` keeping each node's gap halves.
template <class PlaceLeaf>
void relayoutSubtree(NodeList& nodes, int node, const IntRect& r, PlaceLeaf placeLeaf);

// The 2-pixel bar of a split node's divider.
IntRect dividerRect(const SplitNode& node);

// The leaves under a node, first child first.
std::vector<int> leavesOf(const NodeList& nodes, int node);

// The smallest leaf width and height under the node, each starting from 5000.
QSize smallestLeaf(const NodeList& nodes, int node);

// Drops the nodes `dropped` names and orders the rest: split nodes first, then leaves, each in
// the order added; every index (children, parents, `root`) follows; a reference to a dropped
// node becomes -1. Returns the position of the first leaf.
int compactClassicNodes(NodeList& nodes, int& root, const std::vector<int>& dropped = {});

// The parts of `r` either side of a split node's divider, `before` and `after` pixels away.
std::pair<IntRect, IntRect> splitParts(const SplitNode& node, const IntRect& r, int before, int after);

template <class PlaceLeaf>
void layoutSubtree(NodeList& nodes, int node, const IntRect& r, int gap, PlaceLeaf placeLeaf) {
    if (node < 0 || node >= int(nodes.size())) return;
    nodes[node].setRect(r);
    nodes[node].spacing = gap;
    if (!nodes[node].isSplit) {
        placeLeaf(node, r);
        return;
    }
    const int h1 = (gap + 1) / 2;
    const int h2 = gap - h1;
    const auto [a, b] = splitParts(nodes[node], r, h1, h2);
    if (const int f = nodes[node].first; f >= 0) {
        layoutSubtree(nodes, f, a, gap, placeLeaf);
        nodes[f].halfGap = h1;
    }
    if (const int s = nodes[node].second; s >= 0) {
        layoutSubtree(nodes, s, b, gap, placeLeaf);
        nodes[s].halfGap = h2;
    }
}

template <class PlaceLeaf>
void relayoutSubtree(NodeList& nodes, int node, const IntRect& r, PlaceLeaf placeLeaf) {
    if (node < 0 || node >= int(nodes.size())) return;
    nodes[node].setRect(r);
    if (!nodes[node].isSplit) {
        placeLeaf(node, r);
        return;
    }
    const int f = nodes[node].first;
    const int k = f >= 0 ? nodes[f].halfGap : 0;
    const auto [a, b] = splitParts(nodes[node], r, k, k);
    if (f >= 0) relayoutSubtree(nodes, f, a, placeLeaf);
    if (const int s = nodes[node].second; s >= 0) relayoutSubtree(nodes, s, b, placeLeaf);
}

} // namespace tessaly
