/*
 * Orbits a follow target on a path shaped by three rings, steered by two named input axes. Each
 * UpdateRig turns input into a heading in degrees and a 0..1 height, converts those to an offset
 * in the binding's frame, moves toward that point, then lifts the camera off the ground. Aiming
 * comes last because it needs the position the move and the lift leave behind.
 */
#include "engine/rig/FreeLookCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/rig/CameraRigInput.h"
#include "engine/rig/RigFrames.h"

namespace {
// The result lies in (-180, 180]: 190 becomes -170, and both 180 and -180 give 180. A non-finite
// angle reads as 0.
float WrapDegrees(float degrees) {
    if (!std::isfinite(degrees)) return 0.0f;
    float wrapped = std::fmod(degrees + 180.0f, 360.0f);
    if (wrapped <= 0.0f) wrapped += 360.0f;
    return wrapped - 180.0f;
}

FreeLookCamera::Orbit Mix(const FreeLookCamera::Orbit& a, const FreeLookCamera::Orbit& b, float t) {
    return {a.height + (b.height - a.height) * t, a.radius + (b.radius - a.radius) * t};
}
}  // namespace

float FreeLookCamera::ReadAxis(const std::string& name) const {
    if (name.empty()) return 0.0f;
    float value = axisReader ? axisReader(name) : CameraRigInput::Current().GetInputAxis(name);
    return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

glm::vec3 FreeLookCamera::OrbitOffset() const {
    float y = std::isfinite(yAxisValue) ? std::clamp(yAxisValue, 0.0f, 1.0f) : 0.5f;
    // Both halves meet at middleRig when y is 0.5, so the path has no jump; y = 0.75 is halfway
    // from middle to top.
    Orbit ring = y < 0.5f ? Mix(bottomRig, middleRig, y * 2.0f) : Mix(middleRig, topRig, y * 2.0f - 1.0f);
    // Behind the target is +Z; a positive angle turns that toward the target's left (-X).
    float angle = glm::radians(WrapDegrees(xAxisValue));
    return {-std::sin(angle) * ring.radius, ring.height, std::cos(angle) * ring.radius};
}

void FreeLookCamera::ApplyInput(float deltaTime) {
    float x = ReadAxis(xAxisName);
    float y = ReadAxis(yAxisName) * (invertY ? -1.0f : 1.0f);
    xAxisValue = WrapDegrees(xAxisValue + x * xAxisSpeed * deltaTime);
    float yValue = std::isfinite(yAxisValue) ? yAxisValue : 0.5f;
    yAxisValue = std::clamp(yValue + y * yAxisSpeed * deltaTime, 0.0f, 1.0f);

    if (x != 0.0f || y != 0.0f) {
        idleSeconds_ = 0.0f;
        return;
    }
    idleSeconds_ += deltaTime;
    if (recenterAfter > 0.0f && idleSeconds_ >= recenterAfter) {
        // Exponential decay makes the pace independent of frame rate: about 95% of the angle is
        // gone after recenterTime seconds. Since the heading is kept wrapped, it returns to 0 the
        // short way round. The height is left alone.
        float rate = recenterTime > 0.0f ? 1.0f - std::exp(-deltaTime * 3.0f / recenterTime) : 1.0f;
        xAxisValue -= xAxisValue * rate;
    }
}

void FreeLookCamera::UpdateRig(float deltaTime) {
    bool snap = TakeSnap();
    ApplyInput(deltaTime);
    if (GameObject* target = follow.get()) {
        const Transform& frame = target->transform;
        glm::vec3 wanted = frame.position() + RigFrames::Of(frame, binding) * OrbitOffset();
        MoveToward(wanted, followDamping, deltaTime, snap);
        KeepAboveGround();
    }
    if (lookAt) {
        AimAtLookTarget();
    } else if (GameObject* target = follow.get()) {
        // A free-look camera always frames what it orbits.
        glm::vec3 direction = target->transform.position() - transform().position();
        // With the camera on the target there is no direction to look along, so the rotation
        // stays.
        if (glm::dot(direction, direction) > 1e-8f)
            transform().SetRotation(Transform::LookRotation(direction));
    }
}

void FreeLookCamera::KeepAboveGround() {
    if (groundClearance <= 0.0f) return;
    constexpr float kLookFrom = 500.0f;  // metres above the camera the ground is looked for from
    glm::vec3 at = transform().position();
    // Starting high above also finds ground the camera has sunk beneath. With the camera at y =
    // 10, a hit at distance 501 puts the ground at 9, and a clearance of 2 lifts the camera to 11.
    const glm::vec3 from = at + glm::vec3(0.0f, kLookFrom, 0.0f);
    for (const RaycastHit& hit : Physics::RaycastAll(from, glm::vec3(0.0f, -1.0f, 0.0f),
                                                     kLookFrom + groundClearance, groundLayers, false)) {
        if (!hit.collider || hit.collider->attachedRigidbody()) continue;  // planes, props that move
        const float ground = from.y - hit.distance;
        if (at.y < ground + groundClearance) {
            at.y = ground + groundClearance;
            transform().SetPosition(at);
        }
        return;
    }
}
