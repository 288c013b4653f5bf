#pragma once
#include <cstdint>

// The sandbox's own random numbers (xoshiro256**, seeded through SplitMix64), apart from the game's
// stream so that ads drawing numbers never change what the game draws, and the same profile seed gives
// the same fills, failures and clicks on every platform.
class SandboxRandom {
public:
    explicit SandboxRandom(uint64_t seed = 24) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t NextBits();
    double Value();  // [0, 1)
    double Range(double min, double max);
    bool Chance(double probability);  // never for 0 or less, always for 1 or more

private:
    uint64_t state_[4] = {};
};
