#pragma once
#include <glm/glm.hpp>

class JsonField;

// Where something stands in the world: a position and Euler angles in degrees (pitch, yaw, roll),
// written {"position": [x, y, z], "rotation": [pitch, yaw, roll]} (the rotation may be left out).
struct Pose {
    // Nothing is placed beyond the terrain's edge (it is 6 km across, centred on the origin) or above
    // the ceiling.
    static constexpr float kWorldLimit = 3000.0f;
    static constexpr float kHeightLimit = 2000.0f;

    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};

    static Pose Read(const JsonField& field);
};
