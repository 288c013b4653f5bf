#pragma once
#include <glm/glm.hpp>

// One live particle. Position and velocity are in the system's simulation space (its object's local
// space, or the world); size and colour are this frame's, after their change over the lifetime.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 startColor{1.0f};
    glm::vec4 color{1.0f};
    float startSize = 1.0f;
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
};
