#include "layout/fill_shuffle.h"

#include "io/image_io.h"
#include "io/parallel.h"
#include "model/random.h"
#include "session/canvas.h"

#include <QHash>

#include <utility>

namespace tessaly {

void pairSwapShuffle(int n, Random& random, const std::function<void(int, int)>& exchange) {
    const int a = n - 1;
    if (a <= 0) return;
    const int h = a / 2;
    const int steps = int(a * 0.6);
    for (int s = 0; s < steps; ++s) {
        const int i = int(random.unit() * h);
        const int j = int(h + random.unit() * (a - h));
        if (i != j) exchange(i, j);
    }
}

void Canvas::shuffleGrid() {
    if (gridCells.empty()) return;
    pairSwapShuffle(int(gridCells.size()), random, [this](int i, int j) {
        CImgRect& a = *gridCells[i];
        CImgRect& b = *gridCells[j];
        std::swap(a.x, b.x);
        std::swap(a.y, b.y);
        std::swap(a.width, b.width);
        std::swap(a.height, b.height);
    });
    emit repaintRequested(QRect());
}

void Canvas::shuffle() {
    // An empty style has nothing to rearrange (a Classic shuffle would otherwise build a tree).
    if (cellCount() == 0) return;
    hideOverlays(true, true);
    clearSelection();
    switch (style) {
    case CollageStyle::Free:
        if (circularShape || heartShape)
            layoutFree(LayoutMode::Shape);
        else
            scatterFree();
        break;
    case CollageStyle::Grid:
        shuffleGrid();
        break;
    case CollageStyle::Classic:
        layoutClassic(LayoutMode::Count);
        break;
    default:
        break;
    }
}

void Canvas::fill(const QStringList& paths, const std::function<void(int)>& progress) {
    hideOverlays(true, true);
    clearSelection();
    CellList* cells = currentCells();
    if (paths.isEmpty() || !cells || cells->empty()) {
        if (progress) progress(100);
        return;
    }
    QStringList order = paths;
    pairSwapShuffle(int(order.size()), random, [&order](int i, int j) { order.swapItemsAt(i, j); });

    // Which photo each cell gets: the shuffled list, then random repeats for surplus cells.
    const int P = int(order.size());
    const int N = int(cells->size());
    QStringList chosen;
    for (int i = 0; i < N; ++i)
        chosen.push_back(i < P ? order[i] : order[int(random.unit() * P)]);

    // Each distinct photo is decoded once, on all cores within one memory budget; repeats
    // share the working copy.
    QStringList distinct;
    QHash<QString, int> slot;
    for (const QString& p : chosen)
        if (!slot.contains(p)) {
            slot.insert(p, int(distinct.size()));
            distinct.push_back(p);
        }
    const std::vector<QImage> images = loadWorkingCopies(distinct);
    for (int i = 0; i < N; ++i) {
        if (progress) progress(i * 100 / N);
        CImgRect& c = *(*cells)[i];
        const QImage& img = images[slot.value(chosen[i])];
        c.pictureRotation = 0;
        c.assignPhoto(chosen[i], img, img.width(), img.height(), drawContext);
    }
    emit repaintRequested(QRect());
    if (progress) progress(100);
}

} // namespace tessaly
