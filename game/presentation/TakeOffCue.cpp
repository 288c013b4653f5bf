#include "game/presentation/TakeOffCue.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/flight/FlightController.h"
#include "game/flight/GameManager.h"

namespace {

constexpr float kAirborne = 4.0f;  // metres above the ground

}  // namespace

void TakeOffCue::Update() {
    GameManager* game = GameManager::instance.get();
    GameObject* plane = game ? game->SelectedPlane() : nullptr;
    auto* flight = plane && plane->activeInHierarchy() ? plane->GetComponent<FlightController>() : nullptr;
    if (!flight || Time::timeScale == 0.0f) return;
    // A wheel bouncing off the runway is not a take-off: only a climb of a few metres is.
    if (flight->altitude() > kAirborne) {
        SetEnabled(false);
        return;
    }
    if (!flight->isGrounded() || flight->forwardSpeed() < std::max(flight->stallSpeed * speedFraction, 1.0f))
        return;
    SetEnabled(false);
    Time::timeScale = 0.0f;
    for (const Ref<GameObject>& panel : panels)
        if (panel) panel->SetActive(true);
}
