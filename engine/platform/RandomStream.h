#pragma once
#include <cstdint>

// A stream of random bits (xoshiro256**, seeded through SplitMix64): the same seed gives the same
// sequence on every platform and standard library. The game's stream and the sandbox services' own
// streams are each one of these.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0) { Seed(seed); }
    // Any seed, 0 included, is spread over the whole state, which is never all zero.
    void Seed(uint64_t seed);
    uint64_t NextBits();

private:
    uint64_t state_[4] = {};
};
