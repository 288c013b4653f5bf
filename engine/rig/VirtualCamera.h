#pragma once
#include <glm/glm.hpp>

#include "engine/rig/CameraBinding.h"
#include "engine/rig/RigCamera.h"

// A fixed or following view: sits at `followOffset` from its follow target (in the binding's frame,
// where +Z is behind the target and +Y above it) and aims at its look-at target. With no follow target it
// stays where its transform is (a cut-scene camera placed in the scene, or one parented to a plane);
// with no look-at target it keeps its transform's rotation.
class VirtualCamera : public RigCamera {
public:
    glm::vec3 followOffset{0.0f, 3.0f, 12.0f};
    CameraBinding binding = CameraBinding::TargetHeading;
    float followDamping = 0.0f;  // seconds; 0 rides rigidly with the target

    void UpdateRig(float deltaTime) override;
};
