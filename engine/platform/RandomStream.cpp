/*
 * Expands one 64-bit seed into four state words, then steps them on each draw.
 */
#include "engine/platform/RandomStream.h"

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie in 1..63, since shifting by 64 is undefined.
uint64_t RotateLeft(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void RandomStream::Seed(uint64_t seed) {
    // SplitMix64 advances seed through its reference, so each word comes out different.
    for (uint64_t& word : state_)
        word = SplitMix64(seed);
}

uint64_t RandomStream::NextBits() {
    uint64_t* s = state_;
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
