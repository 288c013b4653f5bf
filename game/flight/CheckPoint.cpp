/*
 * Reacts to the player's plane entering a trigger and decides how the flight goes on from there.
 * The entry handler picks one path from the flags: finish the level, play a cutscene, start a
 * gameplay, or hand straight on to the next checkpoint. Cutscenes and gameplays run as coroutines
 * hosted on this object, so it has to stay active until they are through, and hiding it comes at
 * the end. The drop and spray gameplays swap the flown plane for a second one, whose end button
 * leads through the closing coroutine back to the flown plane.
 */
#include "game/flight/CheckPoint.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneRefs.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/flight/FlightController.h"
#include "engine/nav/MinimapMarker.h"
#include "engine/nav/WaypointIndicator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rig/Camera.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Slider.h"
#include "game/ads/AdsManager.h"
#include "game/ads/InterstitialBreak.h"
#include "game/common/QuietStep.h"
#include "game/common/Required.h"
#include "game/flight/DropGameplayManager.h"
#include "game/flight/FireExtinguisherGameplay.h"
#include "game/flight/GameManager.h"
#include "game/flight/LevelManager.h"
#include "game/flight/PlaneTurbulanceHandler.h"
#include "game/flight/SpeedMultiplyer.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundManager.h"

namespace {

constexpr InterstitialBreak::Wait kEndingCutsceneAd{.hasCustomLoading = false, .loadingTime = 4.0f};

bool IsPlayer(const Collider* other) {
    return other && other->gameObject()->CompareTag("Player");
}

void PlaceAt(GameObject& object, const GameObject& pose) {
    object.transform.SetPositionAndRotation(pose.transform.position(), pose.transform.rotation());
}

}  // namespace

// Read once: later lookups in checkPointPlayer use this index to pick the gameplay plane that
// matches the flown one.
void CheckPoint::Start() {
    player = GameManager::instance->currentPlayer;
}

void CheckPoint::OnTriggerEnter(Collider* other) {
    if (!IsPlayer(other)) return;
    // A checkpoint the scene left incomplete does what it can; the flight goes on.
    RunQuietStep("CheckPoint", [&] { HandleEntry(); });
}

void CheckPoint::HandleEntry() {
    if (SoundManager::instance) SoundManager::instance->PlayCheckPointSound();
    // Expects the visual as child 0 and the indicator's holder as child 1 of that; a missing one
    // throws, and the rest of the entry is skipped.
    GameObject& visual = Required(gameObject()->GetChild(0));
    if (auto* indicator = Required(visual.GetChild(1)).GetComponent<WaypointIndicator>())
        indicator->SetEnabled(false);

    GameManager& gm = *GameManager::instance;
    if (isLast && hasFinalSpeed) {
        // Completion waits for the slow pass while the plane stays inside.
    } else if (isLast) {
        IsLevelCompleted = true;
        if (hasEndngCutscene) {
            endingCutscene->SetActive(true);
            gm.HidePlayer();
            StartCoroutine(WaitForCutscene());
        } else if (hasCheckpointGameplay) {
            StartCheckpointGameplay();
        } else {
            EndOfLevelHandOff();
        }
        // The last checkpoint stays shown so that the sequences it hosts run on.
        Required(gameObject()->GetComponent<MinimapMarker>()).RemoveMarker();
        visual.SetActive(false);
    } else if (hasCheckPointCutscene) {
        StartCoroutine(WaitForCutscene());
        gm.brakeButton->SetValue(0.0f);
        GameObject& plane = Required(gm.SelectedPlane());
        Rigidbody& body = Required(plane.GetComponent<Rigidbody>());
        // Speed, spin and readouts are cleared before the plane is hidden, so the entry motion is
        // not carried through the cutscene to the second checkpoint.
        body.velocity = glm::vec3(0.0f);
        body.angularVelocity = glm::vec3(0.0f);
        Required(plane.GetComponent<FlightController>()).ClearReadouts();
        Required(FindObjectOfType<SpeedMultiplyer>()).Speed1x();
        gm.HidePlayer();
        checkPointCutscene->SetActive(true);
    } else if (hasCheckpointGameplay) {
        StartCheckpointGameplay();
    } else {
        HandOnToNextCheckPoint();
        if (hasEngineExplosion)
            Required(Required(gm.SelectedPlane()).GetComponent<PlaneTurbulanceHandler>())
                .InitializeExplosion();
    }

    // Logged on entry whichever path was taken, even while a final-speed checkpoint still waits
    // for the slow pass; a missing reference above skips it.
    if (hasAnalyticsLog && AdsManager::instance) {
        AdsManager::instance->LogEventInGame(
            "Checkpoint_Collected", "Checkpoint_no==" + std::to_string(checkpointNoInAnalyticsLogging),
            "LevelNo " + std::to_string(Prefs::GetInt(PrefKeys::LevelSelected)));
    }
}

void CheckPoint::OnTriggerStay(Collider* other) {
    if (!IsPlayer(other) || !hasFinalSpeed || isOffsetApplied) return;
    GameObject& plane = Required(GameManager::instance->SelectedPlane());
    // The slow pass counts at or below finalSpeed: with a limit of 50, a speed of 51 keeps waiting
    // and 50 ends the level. isOffsetApplied then blocks further stays.
    if (Required(plane.GetComponent<FlightController>()).forwardSpeed() > finalSpeed) return;
    IsLevelCompleted = true;
    isOffsetApplied = true;
    EndOfLevelHandOff();
}

void CheckPoint::EndOfLevelHandOff() {
    GameManager::instance->EndLevelHandOff(*this, gameObject());
}

// The next checkpoint is shown before this one is hidden. An empty nextCheckPoint throws at that
// line, leaving this one active though already remembered as passed.
void CheckPoint::HandOnToNextCheckPoint() {
    GameManager::instance->RememberPassedCheckPoint(*gameObject());
    nextCheckPoint->SetActive(true);
    Required(gameObject()->GetComponent<MinimapMarker>()).RemoveMarker();
    gameObject()->SetActive(false);  // last: hiding ends this checkpoint's sequences
}

Routine CheckPoint::WaitForCutscene() {
    if (hasEndngCutscene) {
        co_await WaitForSeconds(endingCutsceneLength);
        InterstitialBreak::Show(this, AdLocation::EndingCutscene, kEndingCutsceneAd,
                                [](CheckPoint& checkPoint) {
                                    checkPoint.endingCutscene->SetActive(false);
                                    GameManager::instance->LevelComplete();
                                });
    } else if (hasCheckPointCutscene) {
        co_await WaitForSeconds(checkpointCutsceneLength);
        checkPointCutscene->SetActive(false);
        if (GameManager* gm = GameManager::instance.get()) {
            // Moved before it is shown again, so the jump to the second checkpoint is not seen.
            gm->currentLevel->MovePlayerToSecondCheckpoint();
            gm->ShowPlayer();
        }
        HandOnToNextCheckPoint();
    }
}

// The collider goes off first, since this object stays active to host the gameplay and a further
// entry would start it again.
void CheckPoint::StartCheckpointGameplay() {
    Required(gameObject()->GetComponent<BoxCollider>()).SetEnabled(false);
    GameManager& gm = *GameManager::instance;
    switch (currentGameplay) {
        case gameplayType::dropGameplay: {
            gm.HidePlayer();
            GameObject& plane = Required(EntryAt(gm.checkPointPlayer, player));
            ShowGameplayPlane(
                Required(plane.GetComponentInChildren<DropGameplayManager>(true)).endGameButton);
            break;
        }
        case gameplayType::spray: {
            gm.HidePlayer();
            GameObject& plane = Required(EntryAt(gm.checkPointPlayer, player));
            ShowGameplayPlane(
                Required(plane.GetComponentInChildren<FireExtinguisherGameplay>(true)).endGameButton);
            break;
        }
        case gameplayType::capture:
            gm.HidePlayer();
            gm.realMainCam->gameObject()->SetActive(true);
            StartCoroutine(PlayCapture());
            break;
    }
}

// Binding in the same call as showing matters: GameplayButtonChooser looks at the listener counts
// in its next LateUpdate and hides a button without one.
void CheckPoint::ShowGameplayPlane(const Ref<Button>& endButton) {
    GameManager& gm = *GameManager::instance;
    gameplayEndButton = endButton;
    GameObject& plane = Required(EntryAt(gm.checkPointPlayer, player));
    PlaceAt(plane, *checkpointGameplayPos);
    plane.SetActive(true);
    // The button sits on a plane this checkpoint does not own, so the click tests a Ref instead of
    // using a bare this.
    const Ref<CheckPoint> self = this;
    endButtonListener_ = gameplayEndButton->onClick.AddListener([self] {
        if (self) self->EndCheckPointGameplay();
    });
}

void CheckPoint::EndCheckPointGameplay() {
    switch (currentGameplay) {
        case gameplayType::spray:
            StartCoroutine(EndSpray());
            break;
        case gameplayType::dropGameplay:
            StartCoroutine(EndGameplay(5));
            break;
        case gameplayType::capture:
            break;  // the capture ends by itself
    }
}

Routine CheckPoint::EndSpray() {
    co_await WaitForSeconds(0);
    if (SoundManager::instance) SoundManager::instance->PlayWaterSpraySound();
    // Despite its name, true while the bar is draining: LateUpdate empties the bar and shrinks the
    // fires for these 10 s.
    isFillBarCompleted = true;
    co_await WaitForSeconds(10);
    isFillBarCompleted = false;
    if (SoundManager::instance) SoundManager::instance->StopWaterSpraySound();
    StartCoroutine(EndGameplay(0));
}

Routine CheckPoint::PlayCapture() {
    LevelManager& level = *GameManager::instance->currentLevel;
    // 12 beats the 10 that CameraSetter hands out; EndGameplay sets it back to 0.
    Required(level.captureCamera->GetComponent<VirtualCamera>()).priority = 12;
    level.captureScreen->SetActive(true);
    co_await WaitForSeconds(4);
    StartCoroutine(EndGameplay(0));
}

// Brings up the fader, undoes the capture view 1 s later and hides the gameplay plane 1 s after
// that. When the checkpoint is not the last, a drop takes 5 + 1 + 1 + 1 = 8 s from the click to
// the player's return, a spray 10 + 0 + 3 = 13 s.
Routine CheckPoint::EndGameplay(float timeRemain) {
    co_await WaitForSeconds(timeRemain);
    GameManager& gm = *GameManager::instance;
    gm.mainFader->SetActive(true);
    co_await WaitForSeconds(1);

    LevelManager& level = *GameManager::instance->currentLevel;
    if (level.captureCamera && level.captureScreen) {
        Required(level.captureCamera->GetComponent<VirtualCamera>()).priority = 0;
        level.captureScreen->SetActive(false);
    }
    co_await WaitForSeconds(1);

    // Needed for a capture too, which did not show this plane: an absent entry throws here.
    Required(EntryAt(GameManager::instance->checkPointPlayer, player)).SetActive(false);
    if (isLast) {
        GameManager::instance->ShowPlayer();
        EndOfLevelHandOff();
    } else {
        co_await WaitForSeconds(1);
        GameManager& now = *GameManager::instance;
        now.ShowPlayer();
        if (now.currentLevel->levelSlider) now.currentLevel->levelSlider->SetValue(1.0f);
        now.mainFader->SetActive(false);
        HandOnToNextCheckPoint();  // ends this sequence once the step below is done
    }
    // Later checkpoints may use the same plane and button; a listener left on it would call this
    // checkpoint again and make the chooser show a button that is not theirs. A capture binds
    // none, hence the test.
    if (gameplayEndButton) gameplayEndButton->onClick.RemoveListener(endButtonListener_);
}

void CheckPoint::LateUpdate() {
    if (!isFillBarCompleted) return;
    Slider& bar = *GameManager::instance->currentLevel->levelSlider;
    // Toward 0 by at most the step, landing on it: a full bar empties in 10 s.
    const float step = 0.1f * Time::deltaTime;
    bar.SetValue(bar.value() + std::clamp(0.0f - bar.value(), -step, step));
    // Takes a share of the current size, so the fires dwindle without a fixed end: at 60 frames a
    // second each frame keeps about 0.992 of it, and 10 s leave under 1 percent.
    const float shrink = std::clamp(0.5f * Time::deltaTime, 0.0f, 1.0f);
    for (const auto& fire : particlesToPlay)
        if (fire) fire->startSize *= 1.0f - shrink;
}

void CheckPoint::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("endingCutscene", endingCutscene);
    refs.Add("checkPointCutscene", checkPointCutscene);
    refs.Add("nextCheckPoint", nextCheckPoint);
    refs.Add("checkpointGameplayPos", checkpointGameplayPos);
    refs.Add("particlesToPlay", particlesToPlay);
    refs.Add("gameplayEndButton", gameplayEndButton);
}
