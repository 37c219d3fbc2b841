// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/split_adjuster.h"

#include "layout/classic_layout.h"
#include "session/collage_session.h"

#include <QPen>

#include <algorithm>

namespace tessaly {

namespace {

bool isSplitNode(const CollageDocument& d, int node) {
    // A node qualifies only in Classic, within the list, marked as a split, with both children in
    // range and one of the two orientations. Any other index gives empty rectangles and the arrow
    // cursor.
    if (d.style != CollageStyle::Classic || node < 0 || node >= int(d.classicNodes.size())) return false;
    const SplitNode& n = d.classicNodes[size_t(node)];
    const int count = int(d.classicNodes.size());
    return n.isSplit && n.first >= 0 && n.first < count && n.second >= 0 && n.second < count &&
           (n.orientation == SplitOrientation::TopBottom || n.orientation == SplitOrientation::LeftRight);
}

QRect gripAround(QPoint p) {
    // A 10 x 10 box centred on the pointer, where the grip circle is drawn during a drag.
    return QRect(p.x() - 5, p.y() - 5, 10, 10);
}

} // namespace

IntRect dividerBar(const CollageDocument& d, int node) {
    if (!isSplitNode(d, node)) return {};
    return dividerRect(d.classicNodes[size_t(node)]);
}

IntRect dividerBand(const CollageDocument& d, int node) {
    if (!isSplitNode(d, node)) return {};
    const SplitNode& n = d.classicNodes[size_t(node)];
    const SplitNode& a = d.classicNodes[size_t(n.first)];
    const SplitNode& b = d.classicNodes[size_t(n.second)];
    // The bar is widened across the whole gap to the edges of the two children, so a press
    // anywhere in the gap takes the divider.
    IntRect band = dividerRect(n);
    if (n.orientation == SplitOrientation::TopBottom) {
        band.top = std::min(band.top, a.bottom);
        band.bottom = std::max(band.bottom, b.top);
    } else {
        band.left = std::min(band.left, a.right);
        band.right = std::max(band.right, b.left);
    }
    return band;
}

std::optional<int> splitNodeAt(const CollageDocument& d, QPoint p) {
    if (d.style != CollageStyle::Classic) return std::nullopt;
    // Split nodes come first in the list; the walk ends at the first leaf.
    for (int i = 0; i < int(d.classicNodes.size()) && d.classicNodes[size_t(i)].isSplit; ++i) {
        const IntRect band = dividerBand(d, i);
        // The bounds are half-open, so a point on the band's right or bottom edge misses it.
        if (band.left <= p.x() && p.x() < band.right && band.top <= p.y() && p.y() < band.bottom) return i;
    }
    return std::nullopt;
}

Qt::CursorShape dividerCursor(std::optional<SplitOrientation> orientation) {
    // Anything but TopBottom, including no orientation at all, gives the horizontal resize cursor.
    return orientation == SplitOrientation::TopBottom ? Qt::SizeVerCursor : Qt::SizeHorCursor;
}

Qt::CursorShape dividerCursor(const CollageDocument& d, int node) {
    if (!isSplitNode(d, node)) return Qt::ArrowCursor;
    return dividerCursor(d.classicNodes[size_t(node)].orientation);
}

SplitAdjuster::SplitAdjuster(CollageSession& c)
    : session(c) {}

bool SplitAdjuster::nodeValid() const {
    return isSplitNode(session.document(), nodeIndex);
}

bool SplitAdjuster::place(int node) {
    // While a drag runs, the adjuster cannot be moved to another node.
    if (dragging) return false;
    nodeIndex = node;
    if (!nodeValid()) {
        unbind();
        return false;
    }
    bar = dividerBar(session.document(), node);
    // The shown flag is cleared again by unbind and at the end of each release.
    shown = true;
    return true;
}

bool SplitAdjuster::isBound() const {
    return nodeValid();
}

void SplitAdjuster::unbind() {
    // Mid-drag, the drag ends as a release would: the divider keeps where it was taken.
    if (dragging) release(lastPoint);
    nodeIndex = -1;
    shown = false;
}

Handle SplitAdjuster::hitTest(QPoint p) const {
    if (!isShown()) return Handle::None;
    IntRect band = dividerBand(session.document(), nodeIndex);
    // While dragging the bar is away from the gap it came from.
    if (dragging) band = bar;
    return band.left <= p.x() && p.x() < band.right && band.top <= p.y() && p.y() < band.bottom
               ? Handle::Bar
               : Handle::None;
}

std::optional<Qt::CursorShape> SplitAdjuster::cursorFor(Handle handle) const {
    if (handle != Handle::Bar || !nodeValid()) return std::nullopt;
    return dividerCursor(session.document(), nodeIndex);
}

bool SplitAdjuster::press(QPoint p) {
    if (dragging || hitTest(p) != Handle::Bar) return false;
    lastPoint = p;
    // The bar at the press is kept so that release can tell whether the divider moved at all.
    grip = gripAround(p);
    pressBar = bar;
    dragging = true;
    session.beginGesture();
    return true;
}

void SplitAdjuster::move(QPoint p, bool) {
    if (!dragging) return;
    if (!nodeValid()) {
        unbind();
        return;
    }
    const CollageDocument& d = session.document();
    const SplitNode n = d.classicNodes[size_t(nodeIndex)];
    const bool topBottom = n.orientation == SplitOrientation::TopBottom;
    const int delta = topBottom ? p.y() - lastPoint.y() : p.x() - lastPoint.x();
    // Every pane of each side counts: the whole side is laid out again in proportion.
    const QSize a = smallestLeaf(d.classicNodes, n.first);
    const QSize b = smallestLeaf(d.classicNodes, n.second);
    const int before = topBottom ? a.height() : a.width();
    const int after = topBottom ? b.height() : b.width();
    // A move that would make the smallest pane on either side thinner than kMinimumPaneSide is
    // dropped whole. lastPoint stays put, so the pointer must come back before the bar follows
    // again. With a minimum m, delta can range from m - before to after - m.
    if (before + delta < kMinimumPaneSide || after - delta < kMinimumPaneSide) return;
    lastPoint = p;
    grip = gripAround(p);
    if (delta == 0) return;

    IntRect first = d.classicNodes[size_t(n.first)].rect();
    IntRect second = d.classicNodes[size_t(n.second)].rect();
    if (topBottom) {
        bar.top += delta;
        // The bar keeps a thickness of 2 pixels as it moves.
        bar.bottom = bar.top + 2;
        first.bottom += delta;
        second.top += delta;
    } else {
        bar.left += delta;
        bar.right = bar.left + 2;
        first.right += delta;
        second.left += delta;
    }
    // Both children get new rectangles on every move. The repaint covers the parent node with one
    // pixel to spare for the outline.
    session.placeDividerSides(nodeIndex, first, second);
    session.repaintArea(n.rect().toQRect().adjusted(-1, -1, 1, 1));
}

void SplitAdjuster::release(QPoint) {
    if (!dragging) return;
    dragging = false;
    // The ratio is written only when the bar ended somewhere other than where it was at the press.
    if (nodeValid() && !(bar == pressBar)) {
        const SplitNode& n = session.document().classicNodes[size_t(nodeIndex)];
        // The inverse of the bar's place: the divider lies on the bar's second row or column.
        session.setDividerRatio(nodeIndex, n.orientation == SplitOrientation::TopBottom
                                               ? double(bar.top - n.top + 1) / n.rect().height()
                                               : double(bar.left - n.left + 1) / n.rect().width());
        session.repaintArea(session.document().classicNodes[size_t(nodeIndex)].rect().toQRect());
    }
    // The gesture is closed even when nothing changed or the node has gone.
    session.endGesture(QStringLiteral(QT_TRANSLATE_NOOP("History", "Move Divider")));
    shown = false;
}

void SplitAdjuster::cancel() {
    if (!dragging) return;
    dragging = false;
    session.cancelGesture();
    // The bar is read again from the restored node. A node that no longer qualifies unbinds.
    if (nodeValid())
        bar = dividerBar(session.document(), nodeIndex);
    else
        unbind();
}

void SplitAdjuster::paint(QPainter& g) const {
    if (!isShown()) return;
    const IntRect r = session.document().classicNodes[size_t(nodeIndex)].rect();
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    // While dragging, the node outline is left out and a grip circle follows the pointer instead.
    if (!dragging) {
        // A 2-pixel outline lying inside the node.
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(QColor::fromRgba(kSplitOutlineColor), 2));
        g.drawRect(QRectF(r.left + 1, r.top + 1, r.width() - 2, r.height() - 2));
    }
    const QColor green = QColor::fromRgba(kSplitBarColor);
    g.fillRect(bar.toQRect(), green);
    if (dragging) {
        g.setPen(Qt::NoPen);
        g.setBrush(green);
        g.drawEllipse(QRectF(grip.x(), grip.y(), 10, 10));
    }
    g.restore();
}

} // namespace tessaly
