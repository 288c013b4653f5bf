/*
 * Runs one flight from scene load to its end. Awake picks the plane and level from the saved
 * preferences and wakes the level; Start then takes the ending rig from the plane that will be on
 * view. During the flight other components call in to hide or show the plane, remember checkpoints
 * and rewind. The end goes through EndLevelHandOff, which shifts the ending rig and starts the
 * cut-scene coroutine, and an ad break leads from there to level completion. The failed and
 * completed flags decide which of these calls still act.
 */
#include "game/flight/GameManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/core/Time.h"
#include "engine/flight/FlightController.h"
#include "engine/nav/Minimap.h"
#include "engine/nav/PathFollow.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rig/Camera.h"
#include "engine/rig/FreeLookCamera.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/InterstitialBreak.h"
#include "game/common/Required.h"
#include "game/flight/ExplosionManager.h"
#include "game/flight/FailCause.h"
#include "game/flight/LevelCompleteFailManager.h"
#include "game/flight/LevelManager.h"
#include "game/flight/StartProgress.h"
#include "game/flight/TimerManager.h"
#include "game/flight/UIManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/planeTypes.h"

namespace {
constexpr InterstitialBreak::Wait kEndingCutsceneAd{.hasCustomLoading = false, .loadingTime = 4.0f};
}  // namespace

void GameManager::Awake() {
    Time::timeScale = 1.0f;  // a scene loaded from the pause panel starts unpaused
    // Published before the level is activated below, so components waking with it can already find
    // this manager.
    instance = this;
    currentPlayer = Prefs::GetInt(PrefKeys::PlaneSelected);
    levelNo = Prefs::GetInt(PrefKeys::LevelSelected);
    // Both lights go off first, so exactly one is lit afterwards whatever state the scene was
    // saved in.
    dayLight->SetActive(false);
    nightLight->SetActive(false);
    SetMinimapCanvasEnabled(false);
    GameObject& level = Required(EntryAt(levels, levelNo));
    currentLevel = level.GetComponent<LevelManager>();
    const bool night = currentLevel->currentSkybox == skybox::Night;
    if (setSceneSky) setSceneSky(night ? nightSkybox : daySkybox);
    (night ? nightLight : dayLight)->SetActive(true);
    level.SetActive(true);  // the level's components wake now and start with the scene
    CheckIfRewindOnce();
    GameObject* plane = SelectedPlane();
    mainCam->lookAt = plane;
    mainCam->follow = plane;
    if (AdsManager::instance) AdsManager::instance->HideMREC();
}

void GameManager::Start() {
    // The ending rig comes from the plane seen at the end: the demo copy on a level that has one,
    // otherwise the selected plane.
    GameObject& cutscenePlane = Required(currentLevel->hasDemoPlane ? SelectedDemoPlane() : SelectedPlane());
    StartProgress& cutsceneProgress = Required(cutscenePlane.GetComponent<StartProgress>());
    endingCutscene = cutsceneProgress.endingCutscene;
    endCutsceneCam = cutsceneProgress.endingCam;
    endCutsceneCam->lookAt = &cutscenePlane;
    const float requiredFov = SelectedProgress().planeRequiredFOV;
    // Zero means the plane asks for no particular view, and the camera keeps the field of view it
    // already has.
    if (requiredFov != 0.0f) mainCam->fieldOfView = requiredFov;
    miniMap->SetTarget(SelectedPlane());
    gameStarted = true;
    // The menu music plays over the opening until the flight begins and the level stops it.
    LevelCompleteFailManager::instance->StopSoundWhenPause();
    if (AdsManager::instance) {
        AdsManager::instance->ShowRightBanner();
        AdsManager::instance->ShowLeftBanner();
        AdsManager::instance->LogEventInGame(
            "LevelProgression", "LevelStarted",
            "LevelNo " + std::to_string(Prefs::GetInt(PrefKeys::LevelSelected)));
    }
}

void GameManager::OnDestroy() {
    // The next scene's manager may have taken the slot in its Awake already; clearing it
    // unconditionally would wipe out that newer instance.
    if (instance.get() == this) instance.reset();
}

GameObject* GameManager::SelectedPlane() const {
    return EntryAt(player, currentPlayer);
}

GameObject* GameManager::SelectedCheckPointPlane() const {
    return EntryAt(checkPointPlayer, currentPlayer);
}

GameObject* GameManager::SelectedDemoPlane() const {
    return EntryAt(demoPlayer, currentPlayer);
}

StartProgress& GameManager::SelectedProgress() const {
    return Required(Required(SelectedPlane()).GetComponent<StartProgress>());
}

void GameManager::SetMinimapCanvasEnabled(bool enabled) const {
    Required(mapCanvas->GetComponent<Canvas>()).SetEnabled(enabled);
}

void GameManager::ChangeFreeLookCamTransform(Transform* currentPlane) {
    GameObject* target = Required(currentPlane).gameObject();
    mainCam->lookAt = target;
    mainCam->follow = target;
}

void GameManager::StartDemoPlayerMove() {
    if (Prefs::GetInt(PrefKeys::LevelSelected) != 1) return;
    GameObject* demo = SelectedDemoPlane();
    if (!demo) return;
    GameObject& plane = Required(SelectedPlane());
    // The pose is copied before the swap, so the demo copy appears exactly where the player's
    // plane disappears.
    demo->transform.SetPositionAndRotation(plane.transform.position(), plane.transform.rotation());
    ChangeFreeLookCamTransform(&demo->transform);
    plane.SetActive(false);
    demo->SetActive(true);
    Tweens::Restart(demo, "Move");
    Tweens::Restart(demo, "Rotate");
}

void GameManager::StartPathMove() {
    Required(Required(SelectedPlane()).GetComponent<PathFollow>()).Play();
}

// Replaces the saved plane choice with one of the type the level asks for. Planes without a
// StartProgress are passed over, and with no match currentPlayer stays as it was. Matches at 1 and
// 3 give 3.
void GameManager::SetPlayerAccordingToLevel() {
    const std::string wanted = PlaneTypeName(currentLevel->currentType);
    for (int i = 0; i < static_cast<int>(player.size()); ++i) {
        GameObject* plane = EntryAt(player, i);
        StartProgress* progress = plane ? plane->GetComponent<StartProgress>() : nullptr;
        if (progress && progress->planeType == wanted) currentPlayer = i;  // the last match wins
    }
}

void GameManager::GetBackToPreviousPointTemp() {
    if (Prefs::GetInt(PrefKeys::HasRewinded) != 0) {
        // The free rewind is spent: the video's reward does the rewind.
        if (AdsManager::instance) AdsManager::instance->FetchAndCheckRewardedAd("MainGame", 0);
        return;
    }
    GetBackToPreviousMain();
    Prefs::SetInt(PrefKeys::HasRewinded, 1);
    CheckIfRewindOnce();
}

void GameManager::CheckIfRewindOnce() {
    // Child 1 of the button is on only once the free rewind is spent, so this has to run again
    // after the preference changes.
    Required(rewindButton->GetChild(1)).SetActive(Prefs::GetInt(PrefKeys::HasRewinded) != 0);
}

// Performs the rewind itself, with no question of payment. A failed level goes back to the last
// checkpoint passed, even if a missed one has set previousSpawnPoint; a flight still under way
// goes to that spawn point, or stays put when there is none.
void GameManager::GetBackToPreviousMain() {
    if (isLevelFailed) {
        ReturnToLastCheckPoint();
        return;
    }
    if (!previousSpawnPoint) return;
    GameObject& plane = Required(SelectedPlane());
    // A teleport: the plane keeps its velocity.
    plane.transform.SetPositionAndRotation(previousSpawnPoint->transform.position(),
                                           previousSpawnPoint->transform.rotation());
    rewindButton->SetActive(false);
    colliderMissWarning->SetActive(false);
    GameObject& missed = Required(previousSpawnPoint->parent());
    Required(missed.GetChild(1)).SetActive(true);   // "ColliderMiss" watches again
    Required(missed.GetChild(3)).SetActive(false);  // "CollisionMiss2" until the next miss
}

void GameManager::RememberPassedCheckPoint(GameObject& checkPoint) {
    lastPassedCheckPoint = &checkPoint;
    GameObject* plane = SelectedPlane();
    const FlightController* flight = plane ? plane->GetComponent<FlightController>() : nullptr;
    // The speed is kept now because ReturnToLastCheckPoint needs the speed at the ring, not the
    // one at the moment of the loss. Without a controller it is 0.
    lastPassedSpeed = flight ? flight->forwardSpeed() : 0.0f;
}

bool GameManager::CanRewindFromFail() const {
    // The flight must be lost, not completed, have passed at least one checkpoint and not have
    // used this rewind yet.
    return isLevelFailed && !isLevelCompleted && lastPassedCheckPoint && !failRewindUsed;
}

void GameManager::RewindFromFail() {
    // The flight's own rewind: on a failed level it goes back to the last checkpoint passed.
    if (CanRewindFromFail()) GetBackToPreviousPointTemp();
}

void GameManager::ReturnToLastCheckPoint() {
    // A reward paid after the panel has gone (or twice) takes nothing back.
    if (!CanRewindFromFail()) return;
    failRewindUsed = true;
    // Has to be cleared before ShowPlayer below, which returns at once while the level counts as
    // failed and would leave the plane hidden.
    isLevelFailed = false;
    // CountdownFail::TakenBackByRewind watches for the cause to be None before it lets a countdown
    // ask for a loss again.
    FailCauseRecord::Clear();
    if (LevelCompleteFailManager::instance) LevelCompleteFailManager::instance->TakeBackFail();
    GameObject& plane = Required(SelectedPlane());
    if (auto* wreck = plane.GetComponentInChildren<ExplosionManager>(true)) wreck->Recover();
    // On the ring, facing on along the course, at the speed it went through.
    const GameObject* spawn = lastPassedCheckPoint->GetChild(2);
    // Only the rotation comes from the spawn point, child 2; the position is the checkpoint's own.
    // Without that child the checkpoint's rotation is used.
    const GameObject& facing = spawn ? *spawn : *lastPassedCheckPoint;
    plane.transform.SetPositionAndRotation(lastPassedCheckPoint->transform.position(),
                                           facing.transform.rotation());
    ShowPlayer();
    Rigidbody& body = Required(plane.GetComponent<Rigidbody>());
    // Set after ShowPlayer, which takes the body out of the kinematic state that HidePlayer puts
    // it in. A ring passed at 60 gives a velocity of 60 along the new heading, whatever the plane
    // was doing when it was lost.
    body.velocity = plane.transform.forward() * lastPassedSpeed;
    body.angularVelocity = glm::vec3(0.0f);
    if (auto* flight = plane.GetComponent<FlightController>()) flight->ClearReadouts();
    if (UIManager::instance) UIManager::instance->dashBoard->SetActive(true);
}

void GameManager::HidePlayer() {
    GameObject& plane = Required(SelectedPlane());
    Rigidbody& body = Required(plane.GetComponent<Rigidbody>());
    // Kinematic and without gravity, the body is not moved by forces; ShowPlayer reverses both
    // settings.
    body.useGravity = false;
    body.isKinematic = true;
    plane.SetActive(false);
    controls->SetActive(false);
    realMainCam->gameObject()->SetActive(false);
    mainCam->gameObject()->SetActive(false);
    SetMinimapCanvasEnabled(false);
    StartProgress& progress = SelectedProgress();
    // The altitude warning is dropped together with its flag. ShowPlayer only turns the recording
    // back on, so a warning does not reappear just because the plane does.
    progress.hasReachedWarnLimit = false;
    progress.isRecordingAltitude = false;
    progress.altitudeWarning->SetActive(false);
}

void GameManager::ShowPlayer() {
    if (isLevelFailed) return;  // the lost plane stays hidden behind the fail panel
    GameObject& plane = Required(SelectedPlane());
    Rigidbody& body = Required(plane.GetComponent<Rigidbody>());
    body.useGravity = true;
    body.isKinematic = false;
    plane.SetActive(true);
    controls->SetActive(true);
    SetMinimapCanvasEnabled(true);
    realMainCam->gameObject()->SetActive(true);
    // Priority 10 lies between the two values DropGameplayManager gives its camera: 15 while the
    // box drops and 0 once the plane is hidden.
    mainCam->priority = 10;
    mainCam->gameObject()->SetActive(true);
    SelectedProgress().isRecordingAltitude = true;
}

void GameManager::LevelComplete() {
    LevelCompleteFailManager::instance->LevelComplete();
}

// Ends the level on behalf of another component, whose object runs the coroutine. Returns false
// and starts nothing when the level has already ended. StartEndCutscene does not shift the rig
// itself, so a caller starting it directly has to call MoveEndingCutsceneOn first.
bool GameManager::EndLevelHandOff(Behaviour& host, Ref<GameObject> objectToHide) {
    if (!MoveEndingCutsceneOn()) return false;
    host.StartCoroutine(StartEndCutscene(std::move(objectToHide)));
    return true;
}

bool GameManager::MoveEndingCutsceneOn() {
    if (LevelHasEnded()) return false;
    // The offset is added to the current local z, so a second call would add it twice: from 5, an
    // offset of 20 gives 25, then 45. It has to happen while the rig is still attached to its
    // parent, because StartEndCutscene detaches it.
    endingCutscene->transform.localPosition.z += currentLevel->normalEndingCutscenePosOffset;
    return true;
}

Routine GameManager::StartEndCutscene(Ref<GameObject> objectToHide) {
    // One end per flight: coins past the last one, a celebrity wait running out after a crash or a
    // download filling behind the fail panel change nothing.
    if (LevelHasEnded()) co_return;
    // Held as a Ref so the tests after the waits can tell whether this manager still exists, which
    // a bare this pointer could not.
    const Ref<GameManager> self = this;
    // Set before the first wait; from here on CanRewindFromFail refuses, so a completed level
    // cannot be rewound as a failed one.
    isLevelCompleted = true;
    LevelCompleteFailManager::instance->StopSoundWhenComplete();
    GameObject* demo = SelectedDemoPlane();
    if (!(demo && demo->activeInHierarchy())) ShowPlayer();  // a demo level's copy stays the one seen
    UIManager::instance->dashBoard->SetActive(false);
    co_await WaitForSeconds(1);
    if (!self || self->isLevelFailed) co_return;  // a failure already under way stands

    mainControlsCanvas->gameObject()->SetActive(false);
    mainFader->SetActive(false);
    mainCam->gameObject()->SetActive(false);
    controls->SetActive(false);
    endingCutscene->SetParent(nullptr, true);  // the rig stays where the plane left it
    endingParticles->SetActive(true);
    endingCutscene->SetActive(true);
    // The rig plays for 3 + 5 = 8 s before the ad break, about 9 s after the coroutine began.
    co_await WaitForSeconds(3);
    co_await WaitForSeconds(5);
    if (!self || self->isLevelFailed) co_return;

    // The level is completed in the callback, not here. It captures objectToHide by copy because
    // this coroutine ends right after the call and its own variables go with it.
    InterstitialBreak::Show(
        self.get(), AdLocation::EndingCutscene, kEndingCutsceneAd,
        [objectToHide](GameManager& game) { game.FunctionalityCalledAfterStartEndCutscene(objectToHide); });
}

void GameManager::FunctionalityCalledAfterStartEndCutscene(Ref<GameObject> objectToHide) {
    // The object is optional: EndLevelHandOff callers such as FuelFiller pass none.
    if (objectToHide) objectToHide->SetActive(false);
    LevelCompleteFailManager::instance->LevelComplete();
}

// currentLevel, endingCutscene and endCutsceneCam are declared like the rest, but Awake and Start
// assign them anew, so values set in the scene last only until then.
void GameManager::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("player", player);
    refs.Add("Enemy", Enemy);
    refs.Add("controls", controls);
    refs.Add("mainCam", mainCam);
    refs.Add("realMainCam", realMainCam);
    refs.Add("mainFader", mainFader);
    refs.Add("miniMap", miniMap);
    refs.Add("mainControlsCanvas", mainControlsCanvas);
    refs.Add("endingParticles", endingParticles);
    refs.Add("speedBar", speedBar);
    refs.Add("levels", levels);
    refs.Add("message", message);
    refs.Add("currentLevel", currentLevel);
    refs.Add("timeManager", timeManager);
    refs.Add("endingCutscene", endingCutscene);
    refs.Add("endCutsceneCam", endCutsceneCam);
    refs.Add("mapCanvas", mapCanvas);
    refs.Add("brakeButton", brakeButton);
    refs.Add("LoadingPanel", LoadingPanel);
    refs.Add("checkPointPlayer", checkPointPlayer);
    refs.Add("rocketLaunchButton", rocketLaunchButton);
    refs.Add("colliderMissWarning", colliderMissWarning);
    refs.Add("dayLight", dayLight);
    refs.Add("nightLight", nightLight);
    refs.Add("rewindButton", rewindButton);
    refs.Add("previousSpawnPoint", previousSpawnPoint);
    refs.Add("UIHidefortutorial", UIHidefortutorial);
    refs.Add("demoPlayer", demoPlayer);
}
