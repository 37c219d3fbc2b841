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

private:
    std::uint32_t state = 1;
};

} // namespace tessaly
