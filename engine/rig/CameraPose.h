#pragma once
#include <algorithm>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Where a camera is and what it sees: the state the rig's cameras produce and the brain blends.
// Rotation turns the camera's axes into the world (forward -Z, up +Y); the field of view is vertical,
// in degrees.
struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 5000.0f;

    glm::vec3 Forward() const { return rotation * glm::vec3(0.0f, 0.0f, -1.0f); }

    // From a toward b by t (0..1): positions and lens values straight, rotation along the shortest arc.
    static CameraPose Blend(const CameraPose& a, const CameraPose& b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        CameraPose out;
        out.position = glm::mix(a.position, b.position, t);
        out.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, t));
        out.fieldOfView = glm::mix(a.fieldOfView, b.fieldOfView, t);
        out.nearClip = glm::mix(a.nearClip, b.nearClip, t);
        out.farClip = glm::mix(a.farClip, b.farClip, t);
        return out;
    }
};
