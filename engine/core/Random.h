#pragma once
// A seeded random source (xoshiro128**): runs are reproducible for a given seed.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t Next();
    float Value() { return float(Next() >> 8) * (1.0f / 16777216.0f); } // [0, 1)
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // An integer in [min, max), or min when the range is empty.
    int Range(int min, int max) { return max <= min ? min : min + int(Next() % uint32_t(max - min)); }

    // The current world's random source.
    static Random& Global();

private:
    uint32_t s_[4];
};

} // namespace engine
