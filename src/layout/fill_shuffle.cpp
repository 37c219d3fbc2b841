// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/fill_shuffle.h"

#include "layout/classic_layout.h"
#include "layout/fit_layout.h"
#include "layout/free_layout.h"
#include "model/random.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tessaly {

namespace {

bool samePlaces(const CellList& a, const CellList& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].rect() != b[i].rect()) return false;
    return true;
}

} // namespace

void shuffleOrder(int n, Random& random, const std::function<void(int, int)>& exchange, bool moveSomething) {
    if (n < 2) return;
    // The permutation is drawn first and applied once: drawing again when it is the identity
    // keeps the other orders equally likely.
    std::vector<int> order(size_t(n), 0);
    for (;;) {
        for (int i = 0; i < n; ++i)
            order[size_t(i)] = i;
        for (int i = n - 1; i > 0; --i)
            std::swap(order[size_t(i)], order[size_t(random.below(i + 1))]);
        if (!moveSomething || !std::is_sorted(order.begin(), order.end())) break;
    }
    // Brings entry order[i] to place i by exchanges, following where each entry went.
    std::vector<int> at(static_cast<size_t>(n)), held(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        at[size_t(i)] = held[size_t(i)] = i;
    for (int i = 0; i < n; ++i) {
        const int from = at[size_t(order[size_t(i)])];
        if (from == i) continue;
        exchange(i, from);
        const int displaced = held[size_t(i)];
        std::swap(held[size_t(i)], held[size_t(from)]);
        at[size_t(order[size_t(i)])] = i;
        at[size_t(displaced)] = from;
    }
}

void shuffleGrid(CollageDocument& d, Random& random) {
    shuffleOrder(
        int(d.gridCells.size()), random,
        [&d](int i, int j) {
            Cell& a = d.gridCells[i];
            Cell& b = d.gridCells[j];
            std::swap(a.x, b.x);
            std::swap(a.y, b.y);
            std::swap(a.width, b.width);
            std::swap(a.height, b.height);
        },
        true);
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
    case CollageStyle::Fit:
        shuffleFit(d, ctx);
        break;
    case CollageStyle::Classic: {
        // A new mosaic is drawn from a seed of the clock's second (or the given one), so a
        // second Shuffle within the second would draw the same page: the next seeds are tried.
        const CellList before = d.classicCells;
        const std::optional<std::uint32_t> seed = ctx.fixedSeed;
        for (std::uint32_t attempt = 1; attempt <= 16; ++attempt) {
            layoutClassic(d, LayoutMode::Count, ctx);
            if (d.classicCells.size() < 2 || !samePlaces(before, d.classicCells)) break;
            ctx.fixedSeed = std::uint32_t(ctx.random.next()) * 65536u + attempt;
        }
        ctx.fixedSeed = seed;
        break;
    }
    default:
        break;
    }
}

QStringList fillChoice(const QStringList& paths, int cells, Random& random) {
    QStringList order = paths;
    shuffleOrder(int(order.size()), random, [&order](int i, int j) { order.swapItemsAt(i, j); });
    const int P = int(order.size());
    QStringList chosen;
    if (P == 0) return chosen;
    for (int i = 0; i < cells; ++i)
        chosen.push_back(i < P ? order[i] : order[random.below(P)]);
    return chosen;
}

} // namespace tessaly
