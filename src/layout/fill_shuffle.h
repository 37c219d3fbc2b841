// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <functional>

#include "layout/layout_context.h"

namespace tessaly {

class Random;

// Shuffles n entries through `exchange` so that every order is equally likely (Fisher-Yates).
// With `moveSomething` and n >= 2 the order left is never the one it started in, every other
// order equally likely.
void shuffleOrder(int n, Random& random, const std::function<void(int, int)>& exchange,
                  bool moveSomething = false);

// Deals the grid's cell rectangles out again in a new order; photos stay with their cells.
void shuffleGrid(CollageDocument& d, Random& random);
// The "Shuffle" command for the current style.
void shuffle(CollageDocument& d, LayoutContext& ctx);
// Which photo each of `cells` cells gets in a "Fill": the paths in shuffled order, then random
// repeats for the cells beyond them.
QStringList fillChoice(const QStringList& paths, int cells, Random& random);

} // namespace tessaly
