/*
 * Turns the distance between the selected plane and this object into a countdown, a download or
 * neither, once per frame. OnEnable has to run first: it fetches the plane and points the shared
 * timer at this object's counter text. LateUpdate then runs or stops that timer and fills the
 * slider, and a full slider starts the end cut-scene.
 */
#include "game/flight/GetIntelDistanceChecker.h"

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

void GetIntelDistanceChecker::OnEnable() {
    GameManager& game = *GameManager::instance;
    // Looked up once per enabling, so currentPlayer must be set by then.
    playerPos = &Required(EntryAt(game.player, game.currentPlayer));
    intelPos = gameObject();
    game.timeManager->timerText = counterText;
    distanceIndicator->gameObject()->SetActive(true);
    downloadingIndicator->gameObject()->SetActive(true);
}

void GetIntelDistanceChecker::LateUpdate() {
    // Behind the end panels the download and the countdown stand still.
    if (GameManager::instance->LevelHasEnded()) return;
    // Rewound from the fail panel: coming too close again loses the level again.
    countdownFail_.TakenBackByRewind();
    const float d = glm::distance(intelPos->transform.position(), playerPos->transform.position());
    distanceIndicator->SetValue(MoveTowards(d, distanceIndicator->maxValue(), Time::deltaTime));
    TimerManager& timer = *GameManager::instance->timeManager;
    if (d <= kTooClose) {
        veryCloseDistance->SetActive(true);
        timer.timerIsRunning = true;
        countdownFail_.AskWhenTimeIsUp(*this, timer, FailCause::TooClose);
        return;
    }
    veryCloseDistance->SetActive(false);
    timer.timerIsRunning = false;
    if (d <= kBandEdge) {
        Slider& download = *downloadingIndicator;
        // At 0.02 per second, 0 to 1 takes 50 seconds in the band; leaving the band keeps the
        // progress.
        download.SetValue(
            MoveTowards(download.value(), download.maxValue(), kDownloadPerSecond * Time::deltaTime));
        // The slider stays full, so the flag keeps later frames from starting the cut-scene again.
        if (download.value() >= 1.0f && !endStarted_) {
            endStarted_ = true;
            StartCoroutine(GameManager::instance->StartEndCutscene(gameObject()));
        }
    }
    // Refilled while not too close, so a new approach starts with 20 seconds; the return above
    // spares a running countdown.
    timer.timeRemaining = kCountdownSeconds;
}

void GetIntelDistanceChecker::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("distanceIndicator", distanceIndicator);
    refs.Add("veryCloseDistance", veryCloseDistance);
    refs.Add("counterText", counterText);
    refs.Add("downloadingIndicator", downloadingIndicator);
}
