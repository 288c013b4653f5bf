#include "game/flight/TakeOffTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void TakeOffTutorial::Awake() {
    Time::timeScale = 0.0f;
    throttleMainPanel->SetActive(true);
    throttleblackPanel->SetActive(true);
}

void TakeOffTutorial::DisableThrottleTutorial() {
    Time::timeScale = 1.0f;
    throttleMainPanel->SetActive(false);
    throttleblackPanel->SetActive(false);
}

void TakeOffTutorial::TurnOffTutorial() {
    Time::timeScale = 1.0f;
    takeOffBlackPanel->SetActive(false);
    takeOffMainPanel->SetActive(false);
}
