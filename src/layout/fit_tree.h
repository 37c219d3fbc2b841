// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace tessaly {

struct FitBox {
    double x = 0, y = 0, w = 0, h = 0;
};

// An arrangement of whole photos as a tree of cuts: a leaf holds one photo, a side-by-side
// node puts its two parts next to each other at one height, a stacked node one above the
// other at one width. Every photo keeps its shape, so the tree alone fixes the page it fills.
struct FitNode {
    int photo = -1; // leaves only
    bool sideBySide = false;
    int first = -1, second = -1;
    // At height h the part is slope * h + offset wide (the offset is what the gaps add).
    double slope = 0, offset = 0;
};

class FitTree {
public:
    std::vector<FitNode> nodes;
    int root = -1;

    int leaf(int photo);
    int join(int first, int second, bool sideBySide);

    // The width per height of every node with each photo's shape scaled by `stretch` and the
    // given gaps between neighbours.
    void measure(const std::vector<double>& ratios, double stretch, double gapX, double gapY);
    // The largest placement of the measured tree inside `area`, centred; one box per photo.
    std::vector<FitBox> place(const FitBox& area, double gapX, double gapY, int photoCount) const;

private:
    void placeNode(int n, const FitBox& b, double gapX, double gapY, std::vector<FitBox>& out) const;
};

} // namespace tessaly
