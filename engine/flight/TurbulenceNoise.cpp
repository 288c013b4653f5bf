#include "engine/flight/TurbulenceNoise.h"

#include <cmath>

namespace {
double Signal(double t, double phase) {
    // Frequencies in irrational ratios: the pattern never lines up again.
    return (std::sin(t * 1.0 + phase) + 0.6 * std::sin(t * 2.236 + phase * 1.7) +
            0.35 * std::sin(t * 3.873 + phase * 2.3)) /
           1.95;
}
}  // namespace

glm::vec4 TurbulenceNoise::Sample(double time) {
    double t = time * 6.2831853;  // one main swing per unit of time
    return glm::vec4(static_cast<float>(Signal(t, 0.0)), static_cast<float>(Signal(t, 1.9)),
                     static_cast<float>(Signal(t, 4.1)), static_cast<float>(Signal(t, 5.3)));
}
