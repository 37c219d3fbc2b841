#include "session/canvas.h"

#include <algorithm>
#include <cmath>

namespace tessaly {

Canvas::FreePlacement Canvas::randomFreeRect() {
    const IntRect a = contentArea();
    const long long area = static_cast<long long>(a.height()) * a.width();
    const int k = std::clamp(photoCount, 1, 20);
    const double side = hasRoom(a) ? std::sqrt(double(area / k)) * 0.72 : 0.0;
    FreePlacement p;
    if (!hasRoom(a)) {
        p.x = float(a.left);
        p.y = float(a.top);
        p.side = 0;
        p.tilt = 0;
        return p;
    }
    p.x = float(int(random.unit() * (int(a.right - side) - a.left) + a.left));
    p.y = float(int(random.unit() * (int(a.bottom - side) - a.top) + a.top));
    p.side = float(side);
    p.tilt = int(random.unit() * 90);
    return p;
}

namespace {

std::unique_ptr<CImgRect> newFreeCell(const Canvas::FreePlacement& p, int index) {
    auto c = std::make_unique<CImgRect>();
    c->cropToCell = 0;
    c->x = p.x;
    c->y = p.y;
    c->width = c->height = p.side;
    c->rotation = p.tilt;
    c->index = index;
    return c;
}

} // namespace

void Canvas::layoutFree(LayoutMode mode) {
    switch (mode) {
    case LayoutMode::New:
        if (!freeCells.empty()) {
            // The count asked for differs from the cells kept: add or drop cells first.
            if (freeCells.size() != size_t(std::max(photoCount, 0))) layoutFree(LayoutMode::Count);
            assignPendingPhotos(CollageStyle::Free);
            layoutFree(circularShape || heartShape ? LayoutMode::Shape : LayoutMode::Resize);
            return;
        }
        seedRandom();
        for (int i = 0; i < photoCount; ++i)
            freeCells.push_back(newFreeCell(randomFreeRect(), i));
        freeArea = contentArea();
        assignPendingPhotos(CollageStyle::Free);
        break;

    case LayoutMode::Resize:
        rescaleFreeCells();
        finishResize();
        break;

    case LayoutMode::Count: {
        hideOverlays(true, true);
        clearSelection();
        // New cells are placed in today's area: the kept ones must be there first, or a later
        // resize would scale the new ones from an area they were never in.
        if (freeArea != contentArea()) {
            rescaleFreeCells();
            rescaleTextItems();
        }
        const size_t n = size_t(std::max(photoCount, 0));
        while (freeCells.size() < n)
            freeCells.push_back(newFreeCell(randomFreeRect(), int(freeCells.size())));
        if (freeCells.size() > n) freeCells.resize(n);
        if (circularShape || heartShape) {
            layoutFree(LayoutMode::Shape);
            return;
        }
        break;
    }
    case LayoutMode::Shape:
        hideOverlays(true, true);
        clearSelection();
        if (circularShape)
            layoutCircle();
        else if (heartShape)
            layoutHeart();
        // The shape was laid out in today's area: captions follow there and it is recorded.
        rescaleTextItems();
        break;
    }
    emit repaintRequested(QRect());
}

void Canvas::scatterFree() {
    for (auto& c : freeCells) {
        const FreePlacement p = randomFreeRect();
        c->x = p.x;
        c->y = p.y;
        c->width = c->height = p.side;
        c->rotation = p.tilt;
        c->refit(drawContext);
    }
    emit repaintRequested(QRect());
}

void Canvas::rescaleFreeCells() {
    const IntRect now = contentArea();
    const IntRect& before = freeArea;
    if (!hasRoom(now)) return;
    if (!hasRoom(before)) {
        // The cells were made where there was no room: lay them out afresh now there is.
        if (circularShape)
            layoutCircle();
        else if (heartShape)
            layoutHeart();
        else
            for (auto& c : freeCells) {
                const FreePlacement p = randomFreeRect();
                c->x = p.x;
                c->y = p.y;
                c->width = c->height = p.side;
                c->rotation = p.tilt;
                c->refit(drawContext);
            }
        return;
    }
    const double sx = double(now.width()) / before.width();
    const double sy = double(now.height()) / before.height();
    for (auto& c : freeCells) {
        const QSizeF old(c->width, c->height);
        c->x = float(now.left + sx * (c->x - before.left));
        c->width = float(sx * c->width);
        c->y = float(now.top + sy * (c->y - before.top));
        c->height = float(sy * c->height);
        keepOnPage(c->x, c->y, c->width, c->height, old, QSizeF(clientWidth, clientHeight));
        c->updateScale();
    }
}

void Canvas::jitter(CImgRect& cell, int a) {
    cell.x += float(int(random.unit() * 2 * a - a));
    cell.y += float(int(random.unit() * 2 * a - a));
    cell.rotation += int(random.unit() * 10);
}

} // namespace tessaly
