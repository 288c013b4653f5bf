#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rig/CameraPose.h"

// A camera of the rig: a view that competes for the screen by priority. It renders nothing itself; the
// CameraBrain on the rendering camera makes the highest-priority one that is enabled on a shown object
// live, and calls UpdateRig on every such camera once a frame, after the frame's updates, so they track
// their targets whether or not they are live. Among equal priorities the one enabled most recently wins.
class RigCamera : public Behaviour {
public:
    int priority = 10;
    float fieldOfView = 60.0f;  // vertical, degrees
    Ref<GameObject> follow;     // what the camera moves with (empty: it stays where its transform is)
    Ref<GameObject> lookAt;     // what the camera aims at (empty: it keeps its transform's rotation)

    // Moves this camera's transform to where it wants to be this frame. deltaTime 0 (a paused game)
    // holds damped motion still.
    virtual void UpdateRig(float deltaTime) = 0;

    // The transform's pose with this camera's field of view.
    CameraPose Pose() const;
    // Increases each time a rig camera is enabled: the tie-break between equal priorities.
    uint64_t activationOrder() const { return activationOrder_; }
    // The next UpdateRig jumps straight to the wanted pose instead of easing there (after a teleport).
    void SnapNextUpdate() { snapNext_ = true; }
    // This camera is the live one of the current brain (blending in counts).
    bool IsLive() const;

    void OnEnable() override;

protected:
    // True once for the first update after enabling or SnapNextUpdate.
    bool TakeSnap();
    // Eases the transform toward `wanted` with a time constant of `damping` seconds (0: at once).
    void MoveToward(const glm::vec3& wanted, float damping, float deltaTime, bool snap);
    // Turns the transform to face the look-at target, when there is one.
    void AimAtLookTarget();

private:
    uint64_t activationOrder_ = 0;
    bool snapNext_ = true;
};
