/*
 * Turns the stream's raw bits into fractions, ranges and yes/no draws; a certain outcome draws
 * nothing from the stream.
 */
#include "engine/services/SandboxRandom.h"

double SandboxRandom::Value() {
    // The shift leaves 53 bits, which a double holds exactly, so the largest result is just below
    // 1.
    return static_cast<double>(NextBits() >> 11) * 0x1.0p-53;
}

double SandboxRandom::Range(double min, double max) {
    return min + (max - min) * Value();
}

bool SandboxRandom::Chance(double probability) {
    if (probability <= 0) return false;
    if (probability >= 1) return true;
    return Value() < probability;
}
