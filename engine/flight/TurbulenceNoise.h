#pragma once
#include <glm/glm.hpp>

// Smooth, repeatable shake: four independent signals in -1..1 (pitch, roll, yaw, bump) that wander
// without a visible period. A sum of sines with unrelated frequencies needs no state and no random
// numbers, so the same flight time always gives the same shake.
class TurbulenceNoise {
public:
    static glm::vec4 Sample(double time);
};
