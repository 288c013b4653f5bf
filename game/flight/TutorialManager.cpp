/*
 * Walks through the control steps by swapping panels: each step hides what the one before it
 * showed, so the methods must be called in the order they stand here. The freeze set in Start
 * lasts until EndTutorial puts the time scale back to 1.
 */
#include "game/flight/TutorialManager.h"

#include "engine/core/GameObject.h"
#include "game/flight/LevelCompleteFailManager.h"

void TutorialManager::Start() {
    LevelCompleteFailManager::SetFlightTimeScale(0.0f);
    throttleMainPanel->SetActive(true);
    throttleblackPanel->SetActive(true);
}

void TutorialManager::StartJoystickUpDownTutorial() {
    throttleMainPanel->SetActive(false);
    throttleblackPanel->SetActive(false);
    joystickblackPanel->SetActive(true);
    joystickUpDownPanel->SetActive(true);
}

// joystickblackPanel stays up from the up/down step; StartTouchTutorial hides it.
void TutorialManager::StartJoystickLeftRightTutorial() {
    joystickUpDownPanel->SetActive(false);
    joystickLeftRightPanel->SetActive(true);
}

void TutorialManager::StartTouchTutorial() {
    joystickblackPanel->SetActive(false);
    joystickLeftRightPanel->SetActive(false);
    touchMainPanel->SetActive(true);
}

void TutorialManager::EndTutorial() {
    touchMainPanel->SetActive(false);
    LevelCompleteFailManager::SetFlightTimeScale(1.0f);
}
