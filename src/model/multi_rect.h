#pragma once

#include <QSize>

#include <memory>
#include <vector>

#include "model/draw_context.h"
#include "model/geometry.h"

namespace tessaly {

class CImgRect;
class Random;

// One node of the Classic mosaic's split tree. Split nodes divide their rectangle in two at
// `ratio` of their height (orientation 1) or width (orientation 3); leaves carry one cell.
class CMulitRect {
public:
    CMulitRect(const IntRect& r, int gap)
        : left(r.left)
        , top(r.top)
        , right(r.right)
        , bottom(r.bottom)
        , spacing(gap) {}
    virtual ~CMulitRect() = default;

    int left, top, right, bottom;
    CImgRect* cell = nullptr; // owned by the canvas's Classic cell list
    bool isSplit = false;
    int orientation = -1;
    double ratio = -1.0;
    CMulitRect* first = nullptr;
    CMulitRect* second = nullptr;
    int spacing;
    int halfGap = 0;
    CMulitRect* parent = nullptr;
    bool removed = false;

    IntRect rect() const { return {left, top, right, bottom}; }
    void setRect(const IntRect& r);
    bool contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
};

using NodeList = std::vector<std::unique_ptr<CMulitRect>>;

inline constexpr int kSplitTopBottom = 1;
inline constexpr int kSplitLeftRight = 3;

// Divides a leaf automatically along its longer side at a random ratio of 0.45..0.64 and
// appends its two children to `nodes`. Refuses (false) when the leaf is 10 pixels or less
// in either direction.
bool splitNode(NodeList& nodes, CMulitRect& node, Random& random);

// Performs n further splits inside the subtree, appending the new nodes to `nodes`.
void splitRandomly(NodeList& nodes, CMulitRect* node, int n, Random& random);

// Lays the whole subtree into `r` with a new spacing; every divider keeps its fraction.
void layoutSubtree(CMulitRect& node, const IntRect& r, int gap);

// Lays the subtree into `r` keeping each node's gap halves.
void relayoutSubtree(CMulitRect& node, const IntRect& r);

// The 2-pixel bar of a split node's divider.
IntRect dividerRect(const CMulitRect& node);

// Refits the cell of every leaf under the node.
void refitSubtree(CMulitRect& node, const CellDrawContext& ctx);

// The smallest leaf width and height under the node, each starting from 5000.
QSize smallestLeaf(const CMulitRect& node);

// Destroys removed nodes and orders the rest: split nodes first, then leaves, each in the
// order added. Returns the number of split nodes, the position of the first leaf.
int compactClassicNodes(NodeList& nodes);

} // namespace tessaly
