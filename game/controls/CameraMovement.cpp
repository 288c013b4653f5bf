/*
 * Applies the first finger's movement to the camera in the frames where that finger moves; other
 * frames leave the camera untouched.
 */
#include "game/controls/CameraMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Input.h"

namespace {

constexpr float kPitchDown = 20.0f;  // degrees below the horizon

}  // namespace

void CameraMovement::Update() {
    if (Input::touchCount() < 1) return;
    const Touch touch = Input::GetTouch(0);
    if (touch.phase != TouchPhase::Moved) return;
    fingerDelta_x = touch.deltaPosition.x;
    fingerDelta_y = touch.deltaPosition.y;
    Transform& t = gameObject()->transform;
    // At the default speed, a 40-pixel drag adds 20 degrees.
    const float yaw = t.localEulerAngles().y + fingerDelta_x * rotationSpeed;
    t.SetLocalEulerAngles({-kPitchDown, yaw, 0.0f});  // a positive pitch looks up in our frame
    glm::vec3 position = t.position();
    // Moves against the finger: 40 pixels in a 0.02 s frame give -0.8.
    position.x -= fingerDelta_x * Time::deltaTime;
    t.SetPosition(position);
}
