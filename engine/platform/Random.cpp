#include "engine/platform/Random.h"

#include <algorithm>
#include <random>

#include "engine/platform/RandomStream.h"

namespace {

struct Generator {
    RandomStream stream;
    bool seeded = false;
    uint64_t seed = 0;
};

Generator& TheGenerator() {
    static Generator generator;
    return generator;
}

}  // namespace

void Random::Seed(uint64_t seed) {
    Generator& g = TheGenerator();
    g.stream.Seed(seed);
    g.seeded = true;
    g.seed = seed;
}

std::optional<uint64_t> Random::SeedInUse() {
    const Generator& g = TheGenerator();
    return g.seeded ? std::optional<uint64_t>(g.seed) : std::nullopt;
}

uint64_t Random::NextBits() {
    Generator& g = TheGenerator();
    if (!g.seeded) {
        std::random_device entropy;
        Seed((uint64_t{entropy()} << 32) ^ entropy());
    }
    return g.stream.NextBits();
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
