#include "game/controls/UITouchPanel.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEventData.h"

namespace {

float Follow(float rate) {
    return std::clamp(Time::deltaTime * rate, 0.0f, 1.0f);
}

}  // namespace

void UITouchPanel::OnPointerDown(PointerEventData& _onPointerDownData) {
    OnDrag(_onPointerDownData);
    // The finger that pressed, from the press itself: the last touch read by the physics step may be
    // another finger (the thumb on the stick) or one lifted long ago.
    _touchID = _onPointerDownData.pointerId;
    _isPlayerTouchingPanel = true;
}

void UITouchPanel::OnDrag(PointerEventData& _onDragData) {
    const glm::vec2 delta = _onDragData.delta;
    const glm::vec2 dir = glm::length(delta) > 1e-5f ? glm::normalize(delta) : glm::vec2(0.0f);
    _playerTouchVectorOutput += (dir - _playerTouchVectorOutput) * Follow(speed);
}

void UITouchPanel::OnPointerUp(PointerEventData&) {
    _isPlayerTouchingPanel = false;
    _playerTouchVectorOutput = glm::vec2(0.0f);
}

void UITouchPanel::FixedUpdate() {
    for (const Touch& touch : Input::touches()) {
        _myTouch = touch;
        if (_isPlayerTouchingPanel && touch.fingerId == _touchID && touch.phase == TouchPhase::Stationary)
            StartCoroutine(ResetDelay());
    }
}

void UITouchPanel::MoveCamera() {
    _playerTouchVectorOutput.x += (Value_x - _playerTouchVectorOutput.x) * Follow(speed);
    _playerTouchVectorOutput.y += (Value_y - _playerTouchVectorOutput.y) * Follow(speed);
}

Routine UITouchPanel::ResetDelay() {
    co_await WaitForSeconds(2);
    _playerTouchVectorOutput = glm::vec2(0.0f);
}
