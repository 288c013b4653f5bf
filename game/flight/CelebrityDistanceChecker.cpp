#include "game/flight/CelebrityDistanceChecker.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/Required.h"
#include "game/flight/FailCause.h"
#include "game/flight/GameManager.h"
#include "game/flight/LevelCompleteFailManager.h"
#include "game/flight/MoveToward.h"
#include "game/flight/TimerManager.h"

void CelebrityDistanceChecker::OnEnable() {
    GameManager& game = *GameManager::instance;
    playerPos = &Required(EntryAt(game.player, game.currentPlayer));
    celebrityPos = gameObject();
    game.timeManager->timerText = counterText;
    distanceIndicator->gameObject()->SetActive(true);
}

void CelebrityDistanceChecker::Update() {
    // Behind the end panels the following and the countdown stand still.
    if (GameManager::instance->LevelHasEnded()) return;
    // Rewound from the fail panel: the following and the countdown start over.
    if (countdownFail_.TakenBackByRewind()) waitStarted_ = false;
    const float d = glm::distance(celebrityPos->transform.position(), playerPos->transform.position());
    distanceIndicator->SetValue(MoveTowards(d, distanceIndicator->maxValue(), Time::deltaTime));
    TimerManager& timer = *GameManager::instance->timeManager;
    if (d <= kRange) {
        outOfRangePanel->SetActive(false);
        timer.timerIsRunning = false;
        timer.timeRemaining = kCountdownSeconds;
        if (!waitStarted_) {
            waitStarted_ = true;
            StartCoroutine(CompleteAfterFollowing());
        }
        return;
    }
    outOfRangePanel->SetActive(true);
    timer.timerIsRunning = true;
    countdownFail_.AskWhenTimeIsUp(*this, timer, FailCause::TooFar);
}

Routine CelebrityDistanceChecker::CompleteAfterFollowing() {
    co_await WaitForSeconds(kFollowSeconds);
    // A level the countdown has already lost is not completed as well.
    if (islevelComplete || countdownFail_.asked()) co_return;
    islevelComplete = true;
    // A level a crash has failed in the meantime stays failed.
    GameManager::instance->EndLevelHandOff(*this);
}

// celebrityPos and playerPos are left out because OnEnable fills them in.
void CelebrityDistanceChecker::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("distanceIndicator", distanceIndicator);
    refs.Add("outOfRangePanel", outOfRangePanel);
    refs.Add("counterText", counterText);
}
