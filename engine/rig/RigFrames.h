#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/rig/CameraBinding.h"

class Transform;

// Frames the rig cameras measure offsets in.
class RigFrames {
public:
    // The rotation of the binding frame of `target`. For a heading frame, a target pointing straight up
    // or down has no heading; its up vector (tail or belly direction) stands in for it.
    static glm::quat Of(const Transform& target, CameraBinding binding);
    // The heading of a world direction, as a rotation about +Y (identity for a vertical direction).
    static glm::quat Heading(const glm::vec3& forward);
};
