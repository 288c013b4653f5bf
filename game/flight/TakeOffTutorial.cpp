/*
 * Awake freezes flight time and shows the throttle panels; each of the two closing methods sets
 * the time scale back to 1 and hides its own pair of panels.
 */
#include "game/flight/TakeOffTutorial.h"

#include "engine/core/GameObject.h"
#include "game/flight/LevelCompleteFailManager.h"

void TakeOffTutorial::Awake() {
    LevelCompleteFailManager::SetFlightTimeScale(0.0f);
    throttleMainPanel->SetActive(true);
    throttleblackPanel->SetActive(true);
}

void TakeOffTutorial::DisableThrottleTutorial() {
    LevelCompleteFailManager::SetFlightTimeScale(1.0f);
    throttleMainPanel->SetActive(false);
    throttleblackPanel->SetActive(false);
}

void TakeOffTutorial::TurnOffTutorial() {
    LevelCompleteFailManager::SetFlightTimeScale(1.0f);
    takeOffBlackPanel->SetActive(false);
    takeOffMainPanel->SetActive(false);
}
