#pragma once
#include "engine/core/Behaviour.h"
#include "engine/rig/CameraPose.h"

// The camera the renderer draws from: its transform is the eye, and these are its lens values. With a
// CameraBrain on the same object the brain moves it to the live rig camera every frame.
class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 5000.0f;

    CameraPose Pose() const;
    // The camera to draw from: the first enabled one on a shown object tagged "MainCamera", else the
    // first enabled one on a shown object; null when there is none.
    static Camera* Main();
};
