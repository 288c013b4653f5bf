/*
 * Each frame this updates the rig cameras, picks the live one and writes its pose to the rendering
 * camera, blending when the choice changes. The last result stays in output_, which is also where
 * an interrupted blend starts from. Refresh therefore has a fixed order: update, choose, start a
 * blend, switch the live camera, then write.
 */
#include "engine/rig/CameraBrain.h"

#include <algorithm>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/rig/Camera.h"

CameraBrain* CameraBrain::Current() {
    // The remembered brain counts only while it is active and enabled; otherwise a search replaces
    // it, possibly with null.
    if (CameraBrain* brain = current_.get(); brain && brain->isActiveAndEnabled()) return brain;
    if (!Runtime::HasCurrent()) return nullptr;
    CameraBrain* found = Runtime::Current().FindObjectOfType<CameraBrain>();
    current_ = found;
    return found;
}

namespace {
const std::string kUpdateWhere = "rig camera update";

// Null for an empty list or when no camera is active. On equal priority the higher activationOrder
// wins, whatever the list order.
RigCamera* Highest(const std::vector<RigCamera*>& cameras) {
    RigCamera* best = nullptr;
    for (RigCamera* camera : cameras) {
        if (!camera->isActiveAndEnabled()) continue;  // an earlier camera's update may have hidden it
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->activationOrder() > best->activationOrder()))
            best = camera;
    }
    return best;
}
}  // namespace

RigCamera* CameraBrain::HighestPriority() {
    if (!Runtime::HasCurrent()) return nullptr;
    return Highest(Runtime::Current().FindObjectsOfType<RigCamera>());
}

void CameraBrain::OnEnable() {
    current_ = this;
    // A brain shown again starts on its live camera at once rather than blending from a stale view.
    live_.reset();
    from_.reset();
    blending_ = false;
    // Makes the next Refresh cut to its live camera, since a blend needs an earlier one.
    hadLive_ = false;
    output_ = OwnPose();
}

void CameraBrain::LateUpdate() {
    Refresh(ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime);
}

void CameraBrain::Refresh(float deltaTime) {
    // A negative step would run a blend backwards.
    deltaTime = std::max(deltaTime, 0.0f);
    std::vector<RigCamera*> cameras = Runtime::Current().FindObjectsOfType<RigCamera>();
    // Cameras that are not live are updated too, so a newly chosen one has already had this
    // frame's update.
    for (RigCamera* camera : cameras)
        ErrorBoundary::Run(kUpdateWhere, [&] { camera->UpdateRig(deltaTime); });

    RigCamera* best = Highest(cameras);
    if (best != live_.get()) {
        if (best && hadLive_ && blendTime > 0.0f) {
            // Must come before live_ changes, because StartBlend reads the outgoing camera from
            // it.
            StartBlend();
        } else {
            blending_ = false;
        }
        live_ = best;
    }

    RigCamera* live = live_.get();
    if (!live) {
        blending_ = false;
        // hadLive_ stays as it was, so a rig camera that turns up later can blend in from this
        // resting view.
        output_ = OwnPose();  // nothing to follow: the rendering camera stays where it was left
        return;
    }
    CameraPose target = live->Pose();
    if (blending_) {
        // Once the outgoing camera is hidden, fromPose_ keeps its last value and the blend goes on
        // from there.
        if (RigCamera* from = from_.get(); from && from->isActiveAndEnabled()) fromPose_ = from->Pose();
        blendElapsed_ += deltaTime;
        float t = blendElapsed_ / blendTime;
        if (t >= 1.0f) {
            blending_ = false;
        } else {
            // Smoothstep, slow at both ends: 0.125 s into a 0.5 s blend, t is 0.25 and eased is
            // about 0.156.
            float eased = t * t * (3.0f - 2.0f * t);
            target = CameraPose::Blend(fromPose_, target, eased);
        }
    }
    // The clip planes are left out; OutputPose takes them from the Camera.
    output_.position = target.position;
    output_.rotation = target.rotation;
    output_.fieldOfView = target.fieldOfView;
    hadLive_ = true;
    WriteOutput();
}

void CameraBrain::StartBlend() {
    RigCamera* previous = live_.get();
    if (blending_ || !previous || !previous->isActiveAndEnabled()) {
        // Interrupted blends and vanished cameras continue from exactly what was on screen.
        from_.reset();
        // output_ still holds the previous frame's view here, as Refresh writes the new one later.
        fromPose_ = output_;
    } else {
        from_ = previous;
        fromPose_ = previous->Pose();
    }
    blending_ = true;
    blendElapsed_ = 0.0f;
}

CameraPose CameraBrain::OwnPose() const {
    if (const Camera* camera = gameObject()->GetComponent<Camera>()) return camera->Pose();
    CameraPose pose;
    pose.position = transform().position();
    pose.rotation = transform().rotation();
    // A transform has no lens, so without a Camera the last field of view is kept.
    pose.fieldOfView = output_.fieldOfView;
    return pose;
}

void CameraBrain::WriteOutput() {
    transform().SetPositionAndRotation(output_.position, output_.rotation);
    if (Camera* camera = gameObject()->GetComponent<Camera>()) camera->fieldOfView = output_.fieldOfView;
}

CameraPose CameraBrain::OutputPose() const {
    CameraPose pose = output_;
    if (const Camera* camera = gameObject()->GetComponent<Camera>()) {
        pose.nearClip = camera->nearClipPlane;
        pose.farClip = camera->farClipPlane;
    }
    return pose;
}
