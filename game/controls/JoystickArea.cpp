/*
 * Turns one finger's position into a stick value between -1 and 1 on each axis. The first finger
 * down claims pointer_, Follow serves its press and drags, and Release, on lifting or disabling,
 * centres the stick and frees the claim.
 */
#include "game/controls/JoystickArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneRefs.h"
#include "engine/flight/FlightInputAxes.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

void JoystickArea::OnPointerDown(PointerEventData& eventData) {
    if (pointer_ >= 0 && pointer_ != eventData.pointerId) return;  // one thumb at a time
    pointer_ = eventData.pointerId;
    Follow(eventData.position);
}

void JoystickArea::OnDrag(PointerEventData& eventData) {
    if (eventData.pointerId == pointer_) Follow(eventData.position);
}

void JoystickArea::OnPointerUp(PointerEventData& eventData) {
    if (eventData.pointerId == pointer_) Release();
}

void JoystickArea::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;  // the stick follows the thumb from the first pixel
}

void JoystickArea::OnDisable() {
    Release();
}

void JoystickArea::Follow(glm::vec2 screenPoint) {
    std::optional<UiPlacement> placement = UiLayout::Place(gameObject(), Input::screenSize());
    // Leaves the stick as it was when the area has no placement, and keeps the divisions below
    // from dividing by zero.
    if (!placement || placement->scale.x <= 0.0f || range <= 0.0f) return;
    glm::vec2 offset = (screenPoint - placement->PointAt({0.5f, 0.5f})) / placement->scale;
    float length = glm::length(offset);
    // With range 150, an offset of (300, 0) is halved to (150, 0), giving a stick of (1, 0).
    if (length > range) offset *= range / length;
    stick_ = offset / range;
    if (knob) knob->anchoredPosition = offset;
    FlightInputAxes::Current().SetStick(stick_);
}

void JoystickArea::Release() {
    // Without a held finger, disabling the area leaves the flight axes alone.
    if (pointer_ < 0) return;
    pointer_ = -1;
    stick_ = glm::vec2(0.0f);
    if (knob) knob->anchoredPosition = glm::vec2(0.0f);
    if (Runtime::HasCurrent()) FlightInputAxes::Current().ReleaseStick();
}

void JoystickArea::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("knob", knob);
}
