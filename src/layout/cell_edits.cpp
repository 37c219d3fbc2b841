#include "session/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tessaly {

namespace {

void renumber(CellList& cells) {
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i]->index = int(i);
}

} // namespace

bool Canvas::canDeleteSelectedPhoto() const {
    return style == CollageStyle::Free && selectedIndex >= 0 && selectedIndex < int(freeCells.size());
}

void Canvas::deleteSelectedPhoto() {
    if (!canDeleteSelectedPhoto()) return;
    hideOverlays(true, true);
    freeCells.erase(freeCells.begin() + selectedIndex);
    renumber(freeCells);
    photoCount -= 1;
    selectedIndex = -1;
    if (heartShape || circularShape)
        layoutFree(LayoutMode::Shape);
    else
        emit repaintRequested(QRect());
}

bool Canvas::canArrangeSelected(int kind) const {
    if (!canDeleteSelectedPhoto()) return false;
    const int last = int(freeCells.size()) - 1;
    if (kind == 1 || kind == 2) return selectedIndex < last;
    if (kind == 3 || kind == 4) return selectedIndex > 0;
    return false;
}

void Canvas::arrangeSelected(int kind) {
    if (!canArrangeSelected(kind)) return;
    const int s = selectedIndex;
    const int n = int(freeCells.size());
    auto at = freeCells.begin();
    switch (kind) {
    case 1:
        std::rotate(at + s, at + s + 1, at + n);
        selectedIndex = n - 1;
        break;
    case 2:
        std::swap(freeCells[s], freeCells[s + 1]);
        selectedIndex = s + 1;
        break;
    case 3:
        std::swap(freeCells[s], freeCells[s - 1]);
        selectedIndex = s - 1;
        break;
    case 4:
        std::rotate(at, at + s, at + s + 1);
        selectedIndex = 0;
        break;
    }
    renumber(freeCells);
    emit repaintRequested(QRect());
}

CMulitRect* Canvas::leafAt(QPointF p) const {
    const int x = int(std::floor(p.x()));
    const int y = int(std::floor(p.y()));
    for (auto it = classicNodes.rbegin(); it != classicNodes.rend(); ++it)
        if (!(*it)->isSplit && !(*it)->removed && (*it)->contains(x, y)) return it->get();
    return nullptr;
}

bool Canvas::canSplitCell(QPointF p, int orientation) const {
    if (style != CollageStyle::Classic) return false;
    const CMulitRect* node = leafAt(p);
    if (!node || !node->cell) return false;
    return orientation == kSplitLeftRight ? node->cell->width > 12 : node->cell->height > 12;
}

void Canvas::splitCell(QPointF p, int orientation) {
    if (orientation != kSplitLeftRight && orientation != kSplitTopBottom) return;
    if (!canSplitCell(p, orientation)) return;
    hideOverlays(true, false);
    clearSelection();
    CMulitRect& node = *leafAt(p);
    node.isSplit = true;
    node.orientation = orientation;
    node.ratio = int(random.unit() * 20 + 45) / 100.0;
    const int g = node.spacing;
    const int half1 = (g + 1) / 2;
    const int half2 = g - half1;
    const int L = node.left, T = node.top, R = node.right, B = node.bottom;
    IntRect a, b;
    if (orientation == kSplitTopBottom) {
        a = {L, T, R, int((B - T) * node.ratio + T - half1)};
        b = {L, int((B - T) * node.ratio + T + half2), R, B};
    } else {
        a = {L, T, int((R - L) * node.ratio + L - half1), B};
        b = {int((R - L) * node.ratio + L + half2), T, R, B};
    }
    auto makeChild = [&](const IntRect& r, int halfGap) {
        auto child = std::make_unique<CMulitRect>(r, g);
        child->parent = &node;
        child->halfGap = halfGap;
        return child;
    };
    auto first = makeChild(a, half1);
    auto second = makeChild(b, half2);
    node.first = first.get();
    node.second = second.get();

    CImgRect* moved = node.cell;
    node.cell = nullptr;
    first->cell = moved;
    moved->place(first->rect());
    moved->refit(drawContext);

    auto fresh = std::make_unique<CImgRect>();
    fresh->cropToCell = 1;
    fresh->index = int(classicCells.size());
    fresh->place(second->rect());
    fresh->renderPicture(drawContext);
    second->cell = fresh.get();
    classicCells.push_back(std::move(fresh));

    classicNodes.push_back(std::move(first));
    classicNodes.push_back(std::move(second));
    compactClassicNodes(classicNodes);

    emit classicCountChanged(1, 0);
    photoCount += 1;
    const int dx = std::abs(shadowOffsetX), dy = std::abs(shadowOffsetY);
    emit repaintRequested(QRect(L - dx, T - dy, R - L + 2 * dx, B - T + 2 * dy));
}

void Canvas::mergeCell(QPointF p) {
    if (style != CollageStyle::Classic) return;
    CMulitRect* q = leafAt(p);
    if (!q) return;
    hideOverlays(true, false);
    clearSelection();
    const int idx = q->cell ? q->cell->index : -1;
    QRect area(0, 0, clientWidth, clientHeight);

    if (CMulitRect* parent = q->parent) {
        area = parent->rect().toQRect();
        CMulitRect* sibling = parent->first == q ? parent->second : parent->first;
        q->cell = nullptr;
        q->removed = true;
        if (!sibling->isSplit) {
            parent->isSplit = false;
            parent->ratio = -1.0;
            parent->orientation = -1;
            parent->cell = sibling->cell;
            sibling->cell = nullptr;
            sibling->removed = true;
            parent->first = parent->second = nullptr;
            if (parent->cell) {
                parent->cell->place(parent->rect());
                parent->cell->refit(drawContext);
            }
        } else {
            relayoutSubtree(*sibling, parent->rect());
            parent->orientation = sibling->orientation;
            parent->ratio = sibling->ratio;
            parent->first = sibling->first;
            parent->second = sibling->second;
            parent->first->parent = parent;
            parent->second->parent = parent;
            sibling->first = sibling->second = nullptr;
            sibling->removed = true;
            refitSubtree(*parent->first, drawContext);
            refitSubtree(*parent->second, drawContext);
        }
    } else {
        q->cell = nullptr;
        q->removed = true;
        classicRoot = nullptr;
    }
    compactClassicNodes(classicNodes);
    if (idx >= 0) removeClassicCell(idx);

    emit classicCountChanged(0, 1);
    photoCount -= 1;
    const int dx = std::abs(shadowOffsetX), dy = std::abs(shadowOffsetY);
    emit repaintRequested(area.adjusted(-dx, -dy, dx, dy));
}

void Canvas::removeClassicCell(int index) {
    if (index < 0 || index >= int(classicCells.size())) return;
    classicCells.erase(classicCells.begin() + index);
    renumber(classicCells);
}

} // namespace tessaly
