#include "game/presentation/TakeOffCue.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/flight/FlightController.h"
#include "game/flight/GameManager.h"

namespace {

constexpr float kAirborne =
    4.0f;  // metres above the ground: a wheel bouncing off the runway is not a take-off

}  // namespace

void TakeOffCue::Update() {
    GameManager* game = GameManager::instance.get();
    GameObject* plane = game ? game->SelectedPlane() : nullptr;
    auto* flight = plane && plane->activeInHierarchy() ? plane->GetComponent<FlightController>() : nullptr;
    if (!flight || Time::timeScale == 0.0f) return;  // the throttle step, or the pause panel
    if (flight->altitude() > kAirborne) {
        if (shown_) ShowPanels(false);
        SetEnabled(false);
        return;
    }
    if (shown_ || !flight->isGrounded() ||
        flight->forwardSpeed() < std::max(flight->stallSpeed * speedFraction, 1.0f))
        return;
    ShowPanels(true);
}

void TakeOffCue::ShowPanels(bool shown) {
    shown_ = shown;
    for (const Ref<GameObject>& panel : panels)
        if (panel) panel->SetActive(shown);
}
