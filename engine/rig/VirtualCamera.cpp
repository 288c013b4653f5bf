/*
 * Moves to the offset from the follow target first and aims second, so the aim uses this frame's
 * position.
 */
#include "engine/rig/VirtualCamera.h"

#include "engine/rig/RigFrames.h"

void VirtualCamera::UpdateRig(float deltaTime) {
    bool snap = TakeSnap();
    if (GameObject* target = follow.get()) {
        const Transform& frame = target->transform;
        glm::vec3 wanted = frame.position() + RigFrames::Of(frame, binding) * followOffset;
        MoveToward(wanted, followDamping, deltaTime, snap);
    }
    AimAtLookTarget();
}
