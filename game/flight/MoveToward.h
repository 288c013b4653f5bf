#pragma once
#include <algorithm>

// A value stepping toward a target by at most maxStep, landing exactly on it when within reach: the fuel
// bar, the download bar and the distance bars move this way.
inline float MoveTowards(float value, float target, float maxStep) {
    return value + std::clamp(target - value, -maxStep, maxStep);
}
