/*
 * Gathers a camera's transform and lens values into one pose, and finds the main camera among
 * those the current runtime returns.
 */
#include "engine/rig/Camera.h"

#include "engine/core/Runtime.h"

CameraPose Camera::Pose() const {
    CameraPose pose;
    pose.position = transform().position();
    pose.rotation = transform().rotation();
    pose.fieldOfView = fieldOfView;
    pose.nearClip = nearClipPlane;
    pose.farClip = farClipPlane;
    return pose;
}

Camera* Camera::Main() {
    if (!Runtime::HasCurrent()) return nullptr;
    std::vector<Camera*> cameras = Runtime::Current().FindObjectsOfType<Camera>();
    // The first tagged camera wins; without one, the first in the list serves.
    for (Camera* camera : cameras)
        if (camera->gameObject()->CompareTag("MainCamera")) return camera;
    return cameras.empty() ? nullptr : cameras.front();
}
