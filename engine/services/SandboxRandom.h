#pragma once
#include <cstdint>

#include "engine/platform/RandomStream.h"

// The sandbox's own random numbers, apart from the game's stream so that ads drawing numbers never
// change what the game draws, and the same profile seed gives the same fills, failures and clicks
// on every platform.
class SandboxRandom {
public:
    explicit SandboxRandom(uint64_t seed = 24) : stream_(seed) {}
    void Seed(uint64_t seed) { stream_.Seed(seed); }
    uint64_t NextBits() { return stream_.NextBits(); }
    double Value();  // [0, 1)
    double Range(double min, double max);
    bool Chance(double probability);  // never for 0 or less, always for 1 or more

private:
    RandomStream stream_;
};
