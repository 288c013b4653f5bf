#pragma once
#include <vector>

#include <glm/glm.hpp>

// A ribbon through points that turns to face the camera: smoke trails, wing-tip streaks.
struct TrailPoint {
    glm::vec3 position{0.0f};
    float width = 0.5f;
    glm::vec4 color{1.0f};
};

struct TrailDraw {
    std::vector<TrailPoint> points;  // oldest first
    bool additive = false;
};
