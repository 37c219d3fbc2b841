#pragma once

#include <QStringList>

#include <functional>

#include "layout/layout_context.h"

namespace tessaly {

class Random;

// The pair-swap shuffle over n entries: each step exchanges an entry of the lower half with
// one of the upper part; the last entry never moves and fewer than 3 entries stay as they are.
void pairSwapShuffle(int n, Random& random, const std::function<void(int, int)>& exchange);

// Exchanges grid cell rectangles pairwise at random; photos stay with their cells.
void shuffleGrid(CollageDocument& d, Random& random);
// The "Shuffle" command for the current style.
void shuffle(CollageDocument& d, LayoutContext& ctx);
// Which photo each of `cells` cells gets in a "Fill": the paths in shuffled order, then random
// repeats for the cells beyond them.
QStringList fillChoice(const QStringList& paths, int cells, Random& random);

} // namespace tessaly
