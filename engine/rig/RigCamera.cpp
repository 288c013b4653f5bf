/*
 * Holds the motion the rig's cameras share. A derived update takes the snap request once, passes
 * it to the move, and aims afterwards from the position the move left.
 */
#include "engine/rig/RigCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/rig/CameraBrain.h"

namespace {
uint64_t nextActivation = 0;
}  // namespace

CameraPose RigCamera::Pose() const {
    CameraPose pose;
    pose.position = transform().position();
    pose.rotation = transform().rotation();
    pose.fieldOfView = fieldOfView;
    return pose;
}

bool RigCamera::IsLive() const {
    CameraBrain* brain = CameraBrain::Current();
    return brain && brain->liveCamera() == this;
}

void RigCamera::OnEnable() {
    // Incremented before use, so the first camera enabled gets 1 and 0 means never enabled.
    activationOrder_ = ++nextActivation;
    snapNext_ = true;
}

bool RigCamera::TakeSnap() {
    // Reading clears the request, so a second call in the same update would return false.
    bool snap = snapNext_;
    snapNext_ = false;
    return snap;
}

void RigCamera::MoveToward(const glm::vec3& wanted, float damping, float deltaTime, bool snap) {
    if (snap || damping <= 0.0f) {
        transform().SetPosition(wanted);
        return;
    }
    // Exponential easing closes the same share of the gap per second at any frame rate.
    float keep = std::exp(-std::max(deltaTime, 0.0f) / damping);
    glm::vec3 now = transform().position();
    // With damping 0.15 and a step of 0.15 s, keep is about 0.37 and 63% of the gap closes; a zero
    // step keeps it all.
    transform().SetPosition(wanted + (now - wanted) * keep);
}

void RigCamera::AimAtLookTarget() {
    GameObject* target = lookAt.get();
    if (!target) return;
    glm::vec3 direction = target->transform.position() - transform().position();
    if (glm::dot(direction, direction) < 1e-8f) return;  // on top of the target: keep the last aim
    transform().SetRotation(Transform::LookRotation(direction));
}
