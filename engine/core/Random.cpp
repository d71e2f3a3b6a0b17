/*
 * Spreads a 64-bit seed over four 32-bit words, steps them for each number drawn, and picks the
 * current world's source, or one shared fallback when there is no world.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace engine {

void Random::Seed(uint64_t seed) {
    // splitmix64 spreads the seed over the state
    for (auto& word : s_) {
        seed += 0x9E3779B97F4A7C15ull;
        uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        word = uint32_t((z ^ (z >> 31)) >> 16);
    }
    // From an all-zero state the XORs and the rotation in Next yield only zeros, so every draw
    // would be 0.
    if (!(s_[0] | s_[1] | s_[2] | s_[3])) s_[0] = 1;
}

uint32_t Random::Next() {
    auto rotl = [](uint32_t x, int k) { return (x << k) | (x >> (32 - k)); };
    uint32_t result = rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

Random& Random::Global() {
    static Random fallback;
    World* w = World::Current();
    return w ? w->random() : fallback;
}

} // namespace engine
