#pragma once
#include "engine/core/Behaviour.h"

// On a camera object: a one-finger drag turns the camera about the vertical (pitched 20° down) and
// slides it sideways, for views the player may look around in.
class CameraMovement : public Behaviour {
public:
    float fingerDelta_x = 0.0f;
    float fingerDelta_y = 0.0f;  // the last finger movement, screen pixels
    float rotationSpeed = 0.5f;  // degrees of yaw per pixel of horizontal drag

    void Update() override;
};
