#include "engine/platform/Random.h"

#include <algorithm>
#include <random>

namespace {

struct Generator {
    uint64_t state[4] = {0, 0, 0, 0};
    bool seeded = false;
};

Generator& TheGenerator() {
    static Generator generator;
    return generator;
}

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::Seed(uint64_t seed) {
    // SplitMix64 spreads any seed, 0 included, over the whole state, which must never be all zero.
    Generator& g = TheGenerator();
    for (uint64_t& word : g.state)
        word = SplitMix64(seed);
    g.seeded = true;
}

uint64_t Random::NextBits() {
    Generator& g = TheGenerator();
    if (!g.seeded) {
        std::random_device entropy;
        Seed((uint64_t{entropy()} << 32) ^ entropy());
    }
    uint64_t* s = g.state;
    const uint64_t result = RotateLeft(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxInclusive) {
    if (minInclusive > maxInclusive) std::swap(minInclusive, maxInclusive);
    const uint64_t span = uint64_t(int64_t{maxInclusive} - int64_t{minInclusive}) + 1;  // 1 .. 2^32
    // Rejection keeps every value equally likely: draws past the last whole multiple of span are redrawn.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span + 1) % span;
    uint64_t draw;
    do {
        draw = NextBits();
    } while (draw > limit);
    return int(int64_t{minInclusive} + int64_t(draw % span));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1.0 reachable as well as 0.0.
    constexpr float kSteps = float((1u << 24) - 1);
    return float(NextBits() >> 40) / kSteps;
}

float Random::Range(float min, float max) {
    const float value = min + (max - min) * Value();
    // Rounding in the multiply may land a hair outside the bounds.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}
