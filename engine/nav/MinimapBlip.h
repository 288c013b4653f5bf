#pragma once
#include <glm/glm.hpp>

class MinimapMarker;

// One marker as the minimap draws it, relative to the tracked object.
struct MinimapBlip {
    MinimapMarker* marker = nullptr;
    // World units on the ground plane from the tracked object: x to the map's right, y to the map's top.
    glm::vec2 offset{0.0f};
    // The offset over the map's range: the map's disc is the unit circle (pinned to it when clamped).
    glm::vec2 mapPosition{0.0f};
    float distance = 0.0f;  // on the ground plane, world units
    bool clamped = false;   // beyond the range, pinned to the rim
};
