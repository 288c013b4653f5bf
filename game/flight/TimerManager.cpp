#include "game/flight/TimerManager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/SceneRefs.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void TimerManager::Update() {
    if (!timerIsRunning) return;
    if (timeRemaining > 0.0f) {
        timeRemaining -= Time::deltaTime;
        DisplayTime(timeRemaining);
        if (timeRemaining < 10.0f) Alert();
    } else {
        timeRemaining = 0.0f;
        timerIsRunning = false;
        Alert();
    }
}

void TimerManager::Alert() {
    // Once per scene: the missions reset the time often, the white warning colour stays.
    if (isAlerted) return;
    isAlerted = true;
    timerText->color = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
}

void TimerManager::AddTime(float TimeToAdd) {
    timeRemaining += TimeToAdd;
}

void TimerManager::DisplayTime(float timeToDisplay) {
    // One second is added so the display reads "01" during the last second and "00" only at the end.
    const int seconds = static_cast<int>(std::floor(std::fmod(timeToDisplay + 1.0f, 60.0f)));
    char digits[16];
    if (seconds < 0)
        std::snprintf(digits, sizeof digits, "-%02d", -seconds);
    else
        std::snprintf(digits, sizeof digits, "%02d", seconds);
    timerText->text = std::string(digits) + " SECONDS";
}

void TimerManager::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("timerText", timerText);
}
