/*
 * Gives the rotation that carries a camera offset into the world: none, the target's whole
 * rotation, or only its turn about +Y, which leaves pitch and roll out.
 */
#include "engine/rig/RigFrames.h"

#include <cmath>

#include "engine/core/Transform.h"

glm::quat RigFrames::Heading(const glm::vec3& forward) {
    glm::vec2 flat(forward.x, forward.z);
    if (glm::dot(flat, flat) < 1e-8f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Forward is -Z: a heading of angle a about +Y points at (-sin a, 0, -cos a).
    float angle = std::atan2(-forward.x, -forward.z);
    return glm::angleAxis(angle, glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::quat RigFrames::Of(const Transform& target, CameraBinding binding) {
    switch (binding) {
        case CameraBinding::World:
            return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        case CameraBinding::TargetFrame:
            return target.rotation();
        case CameraBinding::TargetHeading:
            break;
    }
    glm::vec3 forward = target.forward();
    // Nose up takes the reversed up vector and nose down the up vector itself, so both give the
    // heading held before pitching.
    if (std::abs(forward.y) > 0.999f) forward = -target.up() * forward.y;
    return Heading(forward);
}
