// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>

#include <vector>

#include "model/split_node.h"
#include "session/collage_session.h"
#include "session/history.h"
#include "support/session_access.h"
#include "support/test_photos.h"

namespace tessaly::test {

// A picture of `size` whose quadrants differ, as a decoded working copy.
inline QImage picture(QSize size) {
    return quadrantImage(size).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A 400 x 300 canvas with no history yet.
inline void openSession(CollageSession& c) {
    c.setFixedSeed(7);
    c.seedRandom();
    c.create(400, 300);
    c.history().clear();
}

// Free photos on these rectangles, each holding `photo` (a null picture leaves the cell empty).
// The rectangles should have the picture's aspect, as Free cells take it.
inline void freeCells(CollageSession& c, const std::vector<QRect>& rects, const QImage& photo) {
    openSession(c);
    documentOf(c).style = CollageStyle::Free;
    documentOf(c).freeCells.clear();
    const CellDrawContext ctx = c.drawContext();
    for (const QRect& r : rects) {
        Cell cell;
        cell.index = int(documentOf(c).freeCells.size());
        cell.x = float(r.x());
        cell.y = float(r.y());
        cell.width = float(r.width());
        cell.height = float(r.height());
        if (!photo.isNull())
            cell.assignPhoto(QStringLiteral("/photos/p%1.png").arg(cell.index), photo, photo.width(),
                             photo.height(), ctx);
        documentOf(c).freeCells.push_back(cell);
    }
    c.history().clear();
}

// Grid cell `index` moved onto `r` and given `photo`, cropped to fill it.
inline void gridPhoto(CollageSession& c, int index, const QRect& r, const QImage& photo) {
    Cell& cell = documentOf(c).gridCells[size_t(index)];
    cell.x = float(r.x());
    cell.y = float(r.y());
    cell.width = float(r.width());
    cell.height = float(r.height());
    cell.assignPhoto(QStringLiteral("/photos/g%1.png").arg(index), photo, photo.width(), photo.height(),
                     c.drawContext());
    c.history().clear();
}

// A split node of the Classic tree, listed before the leaves as the tree keeps them.
inline SplitNode splitOf(SplitOrientation orientation, double ratio, int first, int second, int parent = -1) {
    SplitNode n;
    n.isSplit = true;
    n.orientation = orientation;
    n.ratio = ratio;
    n.first = first;
    n.second = second;
    n.parent = parent;
    return n;
}

inline SplitNode leafOf(int cell, int parent) {
    SplitNode n;
    n.cell = cell;
    n.parent = parent;
    return n;
}

// The Classic mosaic made of `nodes` (node 0 the root) laid into `area` with `gap` between panes.
inline void classicTree(CollageSession& c, const NodeList& nodes, const IntRect& area, int gap) {
    openSession(c);
    CollageDocument& d = documentOf(c);
    d.style = CollageStyle::Classic;
    d.classicNodes = nodes;
    d.classicRoot = 0;
    d.classicCells.clear();
    for (const SplitNode& n : nodes)
        if (!n.isSplit) {
            Cell cell;
            cell.cropToCell = true;
            cell.index = int(d.classicCells.size());
            d.classicCells.push_back(cell);
        }
    layoutSubtree(d.classicNodes, 0, area, gap, [&d](int leaf, const IntRect& r) {
        d.classicCells[size_t(d.classicNodes[size_t(leaf)].cell)].place(r);
    });
    const QImage photo = picture({120, 90});
    for (Cell& cell : d.classicCells)
        cell.assignPhoto(QStringLiteral("/photos/c%1.png").arg(cell.index), photo, 120, 90, c.drawContext());
    c.history().clear();
}

// A press, moves through `points` and a release, with the left button alone.
template <class Adjuster> void drag(Adjuster& a, QPoint from, const std::vector<QPoint>& points) {
    a.press(from);
    for (QPoint p : points)
        a.move(p, true);
    a.release(points.empty() ? from : points.back());
}

} // namespace tessaly::test
