#pragma once
#include <cstdint>
#include <optional>

// The game's random numbers. One seedable stream, with its own generator (xoshiro256**) so that a seed gives
// the same sequence on every platform and standard library; unseeded, it starts from the system's entropy.
class Random {
public:
    static void Seed(uint64_t seed);
    // The last seed given, or none yet (the stream then starts from entropy on first use).
    static std::optional<uint64_t> SeedInUse();
    // Uniform over [minInclusive, maxInclusive], both ends included; the bounds may come in either order.
    static int Range(int minInclusive, int maxInclusive);
    // Uniform over [min, max], both ends included; the bounds may come in either order.
    static float Range(float min, float max);
    // Uniform over [0, 1], both ends included.
    static float Value();
    static uint64_t NextBits();
};
