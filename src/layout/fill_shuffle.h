#pragma once

#include <functional>

namespace tessaly {

class Random;

// The pair-swap shuffle over n entries: each step exchanges an entry of the lower half with
// one of the upper part; the last entry never moves and fewer than 3 entries stay as they are.
void pairSwapShuffle(int n, Random& random, const std::function<void(int, int)>& exchange);

} // namespace tessaly
