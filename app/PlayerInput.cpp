/*
 * Feeds fingers and keys to the current InputSystem and stick values to FlightInputAxes, while a
 * lever is set on its ScrollBar. Points stay in screen pixels until just before they are fed, so
 * the result of CentreOf can go straight to Tap.
 */
#include "app/PlayerInput.h"

#include "engine/core/GameObject.h"
#include "engine/flight/FlightInputAxes.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/UiLayout.h"

std::optional<glm::vec2> PlayerInput::CentreOf(const GameObject& object) {
    auto placement = UiLayout::Place(&object, InputSystem::Current().screenSize());
    if (!placement) return std::nullopt;
    return placement->PointAt({0.5f, 0.5f});
}

void PlayerInput::FingerDown(int finger, glm::vec2 point) {
    InputSystem& input = InputSystem::Current();
    input.FeedPointer(finger, input.ScreenToWindow(point), true);
}

void PlayerInput::FingerMove(int finger, glm::vec2 point) {
    FingerDown(finger, point);  // a move is a report of a finger that is down
}

void PlayerInput::FingerUp(int finger, glm::vec2 point) {
    InputSystem& input = InputSystem::Current();
    input.FeedPointer(finger, input.ScreenToWindow(point), false);
}

void PlayerInput::Tap(int finger, glm::vec2 point) {
    // Both reports carry the same finger number, so the release ends the press just made.
    FingerDown(finger, point);
    FingerUp(finger, point);
}

bool PlayerInput::TapCentreOf(const GameObject& object, int finger) {
    auto centre = CentreOf(object);
    // Nothing is fed without a place on the screen, so false also means no press happened.
    if (!centre) return false;
    Tap(finger, *centre);
    return true;
}

void PlayerInput::Key(const std::string& name, bool down) {
    InputSystem::Current().FeedKey(name, down);
}

void PlayerInput::SetLever(ScrollBar& lever, float value) {
    lever.SetValue(value);
}

void PlayerInput::SetStick(float pitch, float roll, float yaw) {
    FlightInputAxes::Current().SetDirect(pitch, roll, yaw);
}
