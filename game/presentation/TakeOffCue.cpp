/*
 * Update watches the flown plane through three stages: waiting for speed on the ground, holding
 * the plane while the panels show, and done, when the component disables itself. The throttle is
 * saved just before the first Hold, and both ways out of the held stage go through Release, which
 * puts it back.
 */
#include "game/presentation/TakeOffCue.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/flight/FlightController.h"
#include "engine/flight/FlightInputAxes.h"
#include "engine/ui/ScrollBar.h"
#include "game/flight/GameManager.h"
#include "game/flight/TakeOffTutorial.h"

namespace {

constexpr float kAirborne =
    4.0f;  // metres above the ground: a wheel bouncing off the runway is not a take-off
constexpr float kStickUp = 0.5f;  // the stick pushed this far up is the lift-off the step asks for

}  // namespace

void TakeOffCue::Update() {
    GameManager* game = GameManager::instance.get();
    GameObject* plane = game ? game->SelectedPlane() : nullptr;
    auto* flight = plane && plane->activeInHierarchy() ? plane->GetComponent<FlightController>() : nullptr;
    if (!flight || Time::timeScale == 0.0f) return;  // the throttle step, or the pause panel
    if (shown_) {
        if (!PanelsShown()) {  // the step's button ended it
            shown_ = false;
            Release(*game);
            SetEnabled(false);
            return;
        }
        if (FlightInputAxes::Current().pitch() >= kStickUp) {
            if (auto* steps = gameObject()->GetComponent<TakeOffTutorial>()) steps->TurnOffTutorial();
            ShowPanels(false);
            Release(*game);
            SetEnabled(false);
            return;
        }
        // Repeated every frame, so a throttle or brake moved while the panels show is set back.
        Hold(*game);
        return;
    }
    if (flight->altitude() > kAirborne) {
        SetEnabled(false);
        return;
    }
    // For a stall speed of 20 the cue comes at 18; the floor of 1 keeps a stall speed of zero from
    // setting it off on a standing plane.
    if (!flight->isGrounded() || flight->forwardSpeed() < std::max(flight->stallSpeed * speedFraction, 1.0f))
        return;
    // Must come before Hold, which sets the bar to zero.
    if (game->speedBar) throttleBefore_ = game->speedBar->value();
    ShowPanels(true);
    Hold(*game);
}

void TakeOffCue::Hold(GameManager& game) const {
    if (game.speedBar) game.speedBar->SetValue(0.0f);
    if (game.brakeButton) game.brakeButton->SetValue(1.0f);
}

void TakeOffCue::Release(GameManager& game) const {
    if (game.speedBar) game.speedBar->SetValue(throttleBefore_);
    if (game.brakeButton) game.brakeButton->SetValue(0.0f);
}

bool TakeOffCue::PanelsShown() const {
    // One active panel is enough. With none left, Update takes the step as ended and lets the
    // controls go.
    for (const Ref<GameObject>& panel : panels)
        if (panel && panel->activeSelf()) return true;
    return false;
}

void TakeOffCue::ShowPanels(bool shown) {
    shown_ = shown;
    for (const Ref<GameObject>& panel : panels)
        if (panel) panel->SetActive(shown);
}
