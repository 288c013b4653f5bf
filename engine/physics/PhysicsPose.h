#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// A position and rotation without scale, as the simulation sees a body or shape.
struct PhysicsPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    bool operator==(const PhysicsPose&) const = default;
};
