#pragma once
#include <glm/glm.hpp>

// One drawn copy of a mesh as the instanced mesh shader reads it (attributes 3..7).
struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::vec4 tint{1.0f};

    static constexpr unsigned kFirstLocation = 3;
};
