// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace tessaly {

// The collage's random generator: a fixed linear congruential rule, so that a seeded
// generator reproduces a random layout exactly on every machine.
class Random {
public:
    void seed(std::uint32_t value) { state = value; }
    // 0..32767
    int next() {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
    // [0, 1)
    double unit() { return next() / 32768.0; }
    // 0..n-1, each equally likely (n from 1 to 2^30): two draws make 30 bits, and the top
    // values that would favour the low results are drawn again.
    int below(int n) {
        if (n <= 1) return 0;
        const std::uint32_t range = 1u << 30;
        const std::uint32_t limit = range - range % std::uint32_t(n);
        for (;;) {
            const std::uint32_t r = (std::uint32_t(next()) << 15) | std::uint32_t(next());
            if (r < limit) return int(r % std::uint32_t(n));
        }
    }

private:
    std::uint32_t state = 1;
};

} // namespace tessaly
