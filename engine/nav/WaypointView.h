#pragma once
#include <glm/glm.hpp>

// Where the interface draws a waypoint indicator this frame. Screen pixels from the top left.
struct WaypointView {
    bool visible = false;            // enabled, shown, with a target: draw something
    bool onScreen = false;           // the target is inside the screen (less the margin) and in front
    glm::vec2 screenPosition{0.0f};  // the target itself, or the point on the margin toward it
    // Unit direction from the screen's centre toward the target, y down; (0, 1) when dead behind.
    glm::vec2 direction{0.0f, -1.0f};
    // The arrow's turn in degrees, clockwise from pointing up.
    float angleDegrees = 0.0f;
    float distance = 0.0f;  // world units, from the camera or from `distanceFrom`
};
