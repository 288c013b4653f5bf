#pragma once
#include <glm/glm.hpp>

// The look of a ribbon left behind a moving object, from effects.json.
struct TrailRecipe {
    float time = 1.0f;  // seconds a point stays
    float startWidth = 0.5f;
    glm::vec4 startColor{1.0f};
};
