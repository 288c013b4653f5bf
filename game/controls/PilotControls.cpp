/*
 * Turns HUD levers and keys into flight input once a frame. Update lets ReadKeys move the levers
 * first and then copies their values to the selected plane's FlightController, so a key press
 * counts in the same frame. Keys change the levers and not the controller, which keeps the HUD and
 * the plane in step.
 */
#include "game/controls/PilotControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/core/Time.h"
#include "engine/flight/FlightController.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScrollBar.h"
#include "game/flight/GameManager.h"
#include "game/flight/LevelCompleteFailManager.h"

namespace {

// A reference that is not set counts as hidden, so callers need no null test.
bool Shown(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

}  // namespace

void PilotControls::Update() {
    ReadKeys();
    GameManager* game = GameManager::instance.get();
    GameObject* plane = game ? game->SelectedPlane() : nullptr;
    // With no visible plane the levers still move, but no controller is written.
    if (!plane || !plane->activeInHierarchy()) return;
    auto* controller = plane->GetComponent<FlightController>();
    if (!controller) return;
    if (throttleLever) controller->throttle = throttleLever->value();
    if (brakeLever) controller->brake = brakeLever->value();
}

void PilotControls::ReadKeys() {
    if (Input::GetKeyDown("P") || Input::GetKeyDown("Escape")) TogglePause();
    if (throttleLever && throttleLever->IsInteractable()) {
        // Scaled by frame time: at the default rate of 0.6, a 0.02 s frame moves the lever by
        // 0.012.
        float step = keyThrottleRate * Time::deltaTime;
        if (Input::GetKey("E") || Input::GetKey("PageUp"))
            throttleLever->SetValue(throttleLever->value() + step);
        if (Input::GetKey("Q") || Input::GetKey("PageDown"))
            throttleLever->SetValue(throttleLever->value() - step);
    }
    if (brakeLever) {
        // Written on press and release only, so between the two the key does not overwrite a lever
        // moved by hand.
        if (Input::GetKeyDown("Space")) brakeLever->SetValue(1.0f);
        if (Input::GetKeyUp("Space")) brakeLever->SetValue(0.0f);
    }
}

void PilotControls::TogglePause() const {
    LevelCompleteFailManager* levelEnd = LevelCompleteFailManager::instance.get();
    GameManager* game = GameManager::instance.get();
    if (!levelEnd || !game || game->isLevelCompleted) return;
    if (Shown(levelEnd->levelCompletePanel) || Shown(levelEnd->levelFailPanel)) return;
    // Tested before the clock, because stopped time blocks a new pause but must not block
    // resuming.
    if (Shown(levelEnd->pausePanel)) {
        levelEnd->ResumeGame();
    } else if (Time::timeScale > 0.0f && !Shown(levelEnd->PauseForAdGO)) {
        levelEnd->PauseGame();
    }
}

void PilotControls::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("throttleLever", throttleLever);
    refs.Add("brakeLever", brakeLever);
}
