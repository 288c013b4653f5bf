/*
 * Forwards each static call to the current runtime's InputSystem and holds no state of its own, so
 * answers change when that system begins a new frame or another runtime becomes current.
 */
#include "engine/ui/Input.h"

#include "engine/ui/InputSystem.h"

int Input::touchCount() {
    return InputSystem::Current().touchCount();
}

Touch Input::GetTouch(int index) {
    return InputSystem::Current().GetTouch(index);
}

// Returns the system's own list, which the next BeginFrame clears and refills; copy it to keep
// touches across frames.
const std::vector<Touch>& Input::touches() {
    return InputSystem::Current().touches();
}

float Input::GetAxis(const std::string& name) {
    return InputSystem::Current().GetAxis(name);
}

float Input::GetAxisRaw(const std::string& name) {
    return InputSystem::Current().GetAxisRaw(name);
}

bool Input::GetKey(const std::string& name) {
    return InputSystem::Current().GetKey(name);
}

bool Input::GetKeyDown(const std::string& name) {
    return InputSystem::Current().GetKeyDown(name);
}

bool Input::GetKeyUp(const std::string& name) {
    return InputSystem::Current().GetKeyUp(name);
}

glm::vec2 Input::mousePosition() {
    return InputSystem::Current().mousePosition();
}

glm::vec2 Input::screenSize() {
    return InputSystem::Current().screenSize();
}
