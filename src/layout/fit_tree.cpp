// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/fit_tree.h"

#include <algorithm>

namespace tessaly {

int FitTree::leaf(int photo) {
    FitNode n;
    n.photo = photo;
    nodes.push_back(n);
    return int(nodes.size()) - 1;
}

// Children must be made before the node that joins them, since `measure` walks the nodes in index
// order and reads each child before its parent.
int FitTree::join(int first, int second, bool sideBySide) {
    FitNode n;
    n.first = first;
    n.second = second;
    n.sideBySide = sideBySide;
    nodes.push_back(n);
    return int(nodes.size()) - 1;
}

// Each node's width at height h is slope * h + offset; the offset collects the gaps inside it.
void FitTree::measure(const std::vector<double>& ratios, double stretch, double gapX, double gapY) {
    // Children are always made before their parent, so one pass in order measures bottom up.
    for (FitNode& n : nodes) {
        if (n.photo >= 0) {
            n.slope = ratios[size_t(n.photo)] * stretch;
            n.offset = 0;
            continue;
        }
        const FitNode& a = nodes[size_t(n.first)];
        const FitNode& b = nodes[size_t(n.second)];
        if (n.sideBySide) {
            // Widths add, plus one gap: photos of ratio 1.5 and 1 with gapX 10 give slope 2.5 and
            // offset 10, so 260 wide at height 100.
            n.slope = a.slope + b.slope;
            n.offset = a.offset + b.offset + gapX;
        } else {
            // Stacked at width w: each part is (w - offset) / slope high, plus the gap between.
            const double inv = 1 / a.slope + 1 / b.slope;
            n.slope = 1 / inv;
            n.offset = n.slope * (a.offset / a.slope + b.offset / b.slope - gapY);
        }
    }
}

std::vector<FitBox> FitTree::place(const FitBox& area, double gapX, double gapY, int photoCount) const {
    std::vector<FitBox> out(size_t(std::max(photoCount, 0)));
    if (root < 0) return out;
    const FitNode& r = nodes[size_t(root)];
    double h = area.h;
    // Fits by the full height first; when that is too wide, takes the full width and derives the
    // height.
    double w = r.slope * h + r.offset;
    if (w > area.w) {
        w = area.w;
        h = (w - r.offset) / r.slope;
    }
    // Gaps that use up the whole width leave every box empty.
    if (w <= 0 || h <= 0) return out;
    // The tree is centred in the area on the axis it does not fill.
    placeNode(root, {area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h}, gapX, gapY, out);
    return out;
}

void FitTree::placeNode(int i, const FitBox& b, double gapX, double gapY, std::vector<FitBox>& out) const {
    const FitNode& n = nodes[size_t(i)];
    if (n.photo >= 0) {
        out[size_t(n.photo)] = b;
        return;
    }
    const FitNode& a = nodes[size_t(n.first)];
    if (n.sideBySide) {
        // The first child takes the width its slope gives at this height; the second gets the rest
        // after the gap, never below 0.
        const double w1 = std::max(0.0, a.slope * b.h + a.offset);
        placeNode(n.first, {b.x, b.y, w1, b.h}, gapX, gapY, out);
        placeNode(n.second, {b.x + w1 + gapX, b.y, std::max(0.0, b.w - w1 - gapX), b.h}, gapX, gapY, out);
    } else {
        // Inverts width = slope * h + offset to find the first child's height at this width.
        const double h1 = std::max(0.0, (b.w - a.offset) / a.slope);
        placeNode(n.first, {b.x, b.y, b.w, h1}, gapX, gapY, out);
        placeNode(n.second, {b.x, b.y + h1 + gapY, b.w, std::max(0.0, b.h - h1 - gapY)}, gapX, gapY, out);
    }
}

} // namespace tessaly
