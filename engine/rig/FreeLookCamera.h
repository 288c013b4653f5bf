#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/rig/CameraBinding.h"
#include "engine/rig/RigCamera.h"

// The chase camera a player can swing around the plane. It orbits its follow target on a surface made of
// three rings (bottom, middle, top), each a height above the target and a radius around it:
// `xAxisValue` is the angle around the target in degrees (0 behind it, positive swings the camera to the
// target's left, so the view turns right) and `yAxisValue` (0..1) slides from the bottom ring through
// the middle one (0.5) to the top. Two named input axes move them each frame; the game or the menu may
// also write the values directly (the menu circles the hangar by growing xAxisValue).
class FreeLookCamera : public RigCamera {
public:
    struct Orbit {
        float height;  // above the target
        float radius;  // around the target, level
    };
    using AxisReader = std::function<float(const std::string&)>;

    float xAxisValue = 0.0f;  // degrees, kept within (-180, 180]
    float yAxisValue = 0.5f;  // 0 bottom ring, 0.5 middle, 1 top
    std::string xAxisName = "Horizontal2";
    std::string yAxisName = "Vertical2";
    float xAxisSpeed = 180.0f;  // degrees per second at full input
    float yAxisSpeed = 1.0f;    // of the 0..1 range per second at full input
    bool invertY = false;
    // Orbit sizes for a small plane; bigger aircraft get theirs from data.
    Orbit topRig{10.0f, 14.0f};
    Orbit middleRig{4.0f, 18.0f};
    Orbit bottomRig{0.5f, 14.0f};
    CameraBinding binding = CameraBinding::TargetHeading;
    float followDamping = 0.15f;  // seconds
    // After this long without look input the camera swings back behind the target (0: never).
    float recenterAfter = 0.0f;
    float recenterTime = 1.0f;  // seconds to swing back
    // Metres the camera keeps above the static ground below it (colliders without a rigid body on
    // groundLayers), so it never ends up inside a hill behind a low or crashed target; 0: off.
    float groundClearance = 0.0f;
    uint32_t groundLayers = 0xFFFFFFFFu;

    // Replaces the rig-wide reader (CameraRigInput) for this camera only; empty uses the rig's.
    AxisReader axisReader;

    // The offset from the target for the current axis values, in the binding frame.
    glm::vec3 OrbitOffset() const;
    void UpdateRig(float deltaTime) override;

private:
    float ReadAxis(const std::string& name) const;
    void ApplyInput(float deltaTime);
    void KeepAboveGround();

    float idleSeconds_ = 0.0f;
};
