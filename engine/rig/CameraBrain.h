#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/rig/CameraPose.h"
#include "engine/rig/RigCamera.h"

// Sits on the rendering camera's object. After every frame's updates it moves each rig camera, makes the
// highest-priority one live and puts the rendering camera (this object's transform and its Camera's field
// of view) where the live one is. A change of live camera eases over `blendTime` seconds from the view
// that was on screen, so cuts between views are never jarring; the outgoing camera keeps tracking its
// target during the blend while it stays shown.
class CameraBrain : public Behaviour {
public:
    float blendTime = 0.5f;        // seconds; 0 cuts
    bool ignoreTimeScale = false;  // blend and ease in real time, also while the game is paused

    // The brain of the current runtime: the last one enabled, else the first enabled one found; null
    // when there is none.
    static CameraBrain* Current();

    RigCamera* liveCamera() const { return live_.get(); }
    bool isBlending() const { return blending_; }
    // What the renderer draws: position, rotation, field of view and clip planes (these from the Camera
    // on this object, when it has one).
    CameraPose OutputPose() const;

    // The highest-priority rig camera that is enabled on a shown object (ties: the one enabled last).
    static RigCamera* HighestPriority();

    // One frame of the brain; LateUpdate runs it with the frame time.
    void Refresh(float deltaTime);

    void OnEnable() override;
    void LateUpdate() override;

private:
    void StartBlend();
    CameraPose OwnPose() const;
    void WriteOutput();

    Ref<RigCamera> live_;
    Ref<RigCamera> from_;  // the camera blended from while it stays shown; else fromPose_ is frozen
    CameraPose fromPose_;
    CameraPose output_;
    bool blending_ = false;
    bool hadLive_ = false;
    float blendElapsed_ = 0.0f;

    static inline Ref<CameraBrain> current_;
};
