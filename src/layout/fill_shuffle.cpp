#include "layout/fill_shuffle.h"

#include "layout/classic_layout.h"
#include "layout/free_layout.h"
#include "model/random.h"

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

void shuffleGrid(CollageDocument& d, Random& random) {
    pairSwapShuffle(int(d.gridCells.size()), random, [&d](int i, int j) {
        CImgRect& a = d.gridCells[i];
        CImgRect& b = d.gridCells[j];
        std::swap(a.x, b.x);
        std::swap(a.y, b.y);
        std::swap(a.width, b.width);
        std::swap(a.height, b.height);
    });
}

void shuffle(CollageDocument& d, LayoutContext& ctx) {
    // An empty style has nothing to rearrange (a Classic shuffle would otherwise build a tree).
    if (d.cellCount() == 0) return;
    switch (d.style) {
    case CollageStyle::Free:
        if (d.circularShape || d.heartShape)
            layoutFree(d, LayoutMode::Shape, ctx);
        else
            scatterFree(d, ctx);
        break;
    case CollageStyle::Grid:
        shuffleGrid(d, ctx.random);
        break;
    case CollageStyle::Classic:
        layoutClassic(d, LayoutMode::Count, ctx);
        break;
    default:
        break;
    }
}

QStringList fillChoice(const QStringList& paths, int cells, Random& random) {
    QStringList order = paths;
    pairSwapShuffle(int(order.size()), random, [&order](int i, int j) { order.swapItemsAt(i, j); });
    const int P = int(order.size());
    QStringList chosen;
    if (P == 0) return chosen;
    for (int i = 0; i < cells; ++i)
        chosen.push_back(i < P ? order[i] : order[int(random.unit() * P)]);
    return chosen;
}

} // namespace tessaly
