/*
 * Sets up a level's flight from its own settings and the shared GameManager. Start either enables
 * the opening tour, which calls StartGame when it ends, or waits a second and calls it itself; on
 * a path level it also loads the route into the selected plane. StartGame stores the flown plane's
 * index in player, which the delayed gravity and the move to the second checkpoint read later, so
 * it has to run before them. Collected coins end the level through GameManager.
 */
#include "game/flight/LevelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/nav/MinimapMarker.h"
#include "engine/nav/PathFollow.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rig/FreeLookCamera.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/Required.h"
#include "game/flight/AltitudeLimiter.h"
#include "game/flight/CelebrityDistanceChecker.h"
#include "game/flight/GameManager.h"
#include "game/flight/GetIntelDistanceChecker.h"
#include "game/flight/HomingMasterPlaneController.h"
#include "game/flight/StartingCutsceneManager.h"
#include "game/flight/UIManager.h"
#include "game/foundation/CrashLogLine.h"
#include "game/foundation/MusicManager.h"
#include "game/foundation/PrefKeys.h"

namespace {

// Switches the Canvas component and not its object, so other components on the holder, such as
// UIManager, keep their own state. A null holder or one without a Canvas is passed over.
void SetCanvasEnabled(GameObject* holder, bool enabled) {
    if (!holder) return;
    if (auto* canvas = holder->GetComponent<Canvas>()) canvas->SetEnabled(enabled);
}

void SetGravity(GameObject& plane, bool on) {
    if (auto* body = plane.GetComponent<Rigidbody>()) body->useGravity = on;
}

}  // namespace

void LevelManager::Start() {
    if (hasInitialCutscene) {
        // The opening tour ends by hiding the checkpoints but the first and starting the game.
        if (startingCutscene) startingCutscene->SetActive(true);
        // The tour calls StartGame itself, so this branch starts no wait; doing both would set the
        // flight up twice.
        if (auto* tour = gameObject()->GetComponent<StartingCutsceneManager>()) tour->SetEnabled(true);
    } else {
        StartCoroutine(WaitBeforeEnablePlayer());
    }
    if (hasPathMove) {
        GameManager& gm = *GameManager::instance;
        SetCanvasEnabled(gm.mapCanvas.get(), false);
        // Uses the saved selection because player is not filled in until StartGame, which runs
        // later than this.
        GameObject& plane = Required(EntryAt(gm.player, Prefs::GetInt(PrefKeys::PlaneSelected)));
        PathFollow& follow = Required(plane.GetComponent<PathFollow>());
        // The route only; the plane sets off when the scene asks for the path move.
        follow.waypoints.clear();
        follow.points.clear();
        for (GameObject* waypoint : pathmanage->Children())
            follow.waypoints.emplace_back(waypoint);
        for (const auto& part : gm.UIHidefortutorial)
            if (part) part->SetActive(false);
    }
}

Routine LevelManager::WaitBeforeEnablePlayer() {
    co_await WaitForSeconds(1);
    StartGame();
}

Routine LevelManager::StartGravity() {
    co_await WaitForSeconds(10);
    // The manager and the plane are looked up after the wait and not held across it, since either
    // may be gone 10 s later.
    if (GameManager* gm = GameManager::instance.get())
        if (GameObject* plane = EntryAt(gm->player, player)) SetGravity(*plane, true);
}

Routine LevelManager::StartTutorial() {
    co_await WaitForSeconds(2);
    tutorial->SetActive(true);
}

// Each missing reference is reported once, with its own fixed line, and only its step is skipped: the
// flight goes on with whatever could be set up.
void LevelManager::StartGame() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) {
        CrashLogLine("Error: GameManager Instance Is Null: LineNo 213");
        return;
    }
    player = gm->currentPlayer;
    GameObject* plane = EntryAt(gm->player, player);
    if (plane) {
        if (spwanPoint) {
            plane->transform.SetPosition(spwanPoint->transform.position());
            plane->transform.SetRotation(spwanPoint->transform.rotation());
        }
    } else {
        CrashLogLine("Error: Player is Null  In Level Manager: LineNo 208");
    }

    if (hasGravity) {
        if (plane)
            SetGravity(*plane, true);
        else
            CrashLogLine("Error: Player is Null In Level Manager: LineNo 245");
    } else {
        // Gravity is switched off explicitly because the plane's body may arrive with it on.
        if (plane)
            SetGravity(*plane, false);
        else
            CrashLogLine("Error: Player is Null In Level Manager: LineNo 226");
        // Started even without a plane: the routine looks it up again and does nothing if it is
        // still absent.
        StartCoroutine(StartGravity());
    }

    if (hasInitialSpeed) {
        // The starting speed goes in through the HUD bar, not the plane, so without a bar this
        // step has no effect.
        if (gm->speedBar)
            gm->speedBar->SetValue(initialSpeed);
        else
            CrashLogLine("Error: GameManager speedBar GameObject is Null In Level Manager: LineNo 226");
    }

    if (gm->mainCam) gm->mainCam->gameObject()->SetActive(true);
    // Shown after it has been placed and its gravity set, so a plane hidden until now first
    // appears at the spawn point.
    if (plane) plane->SetActive(true);
    if (gm->controls) gm->controls->SetActive(true);

    // Level 1 is flown without the minimap.
    if (Prefs::GetInt(PrefKeys::LevelSelected) != 1) SetCanvasEnabled(gm->mapCanvas.get(), true);

    if (gm->mapCanvas) {
        // This also runs on level 1, where the Canvas is not switched on above: the HUD logic does
        // not depend on the minimap being drawn.
        if (auto* hud = gm->mapCanvas->GetComponent<UIManager>()) hud->SetEnabled(true);
    } else {
        CrashLogLine("Error: GameManager mapCanvas GameObject is Null In Level Manager: LineNo 296");
    }

    if (planeAltitudemeasure && plane)
        if (auto* limiter = plane->GetComponent<AltitudeLimiter>()) limiter->SetEnabled(true);
    if (distanceChecker) distanceChecker->SetEnabled(true);
    if (intelDistanceChecker) intelDistanceChecker->SetEnabled(true);
    // The flag and the reference must both be set; either alone leaves the slider as the scene has
    // it.
    if (hasSlider && levelSlider) levelSlider->gameObject()->SetActive(true);
    if (MusicManager::instance) MusicManager::instance->PlayMainGameSound();
    if (hasTutorial) StartCoroutine(StartTutorial());
    if (hasHomingMissile && plane)
        if (auto* launcher = plane->GetComponent<HomingMasterPlaneController>()) launcher->SetEnabled(true);

    if (gm->message) {
        gm->message->text = message;
        gm->message->gameObject()->SetActive(true);
    } else {
        CrashLogLine("Error: GameManager message Text is Null In Level Manager: LineNo 350");
    }
}

void LevelManager::HideAllCheckPoints() {
    if (!checkPoints) return;
    for (GameObject* checkPoint : checkPoints->Children()) {
        checkPoint->SetActive(false);
        // The marker's flag is separate from the object's activation, so hidden checkpoints leave
        // this loop with it on.
        if (auto* marker = checkPoint->GetComponent<MinimapMarker>()) marker->isActive = true;
    }
    // The loop hid child 0 as well, so the start of the chain is shown again here. A missing first
    // child throws MissingReference.
    Required(checkPoints->GetChild(0)).SetActive(true);
}

void LevelManager::MovePlayerToSecondCheckpoint() {
    // Relies on the index StartGame stored; before that, player is still 0 and would pick the
    // first plane.
    GameObject& plane = Required(EntryAt(GameManager::instance->player, player));
    plane.transform.SetPosition(SecondSpawnPoint->transform.position());
    plane.transform.SetRotation(SecondSpawnPoint->transform.rotation());
}

void LevelManager::AddCoins() {
    ++coinCounter;
    // Coins 1 to 11 return here and the 12th goes on. A 13th passes this test too and calls
    // EndLevelHandOff again, so that call must tolerate repeats.
    if (coinCounter < kCoinsToFinish) return;
    // Coins past the last one, flown through while the level ends, change nothing.
    GameManager::instance->EndLevelHandOff(*this);
}

void LevelManager::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("spwanPoint", spwanPoint);
    refs.Add("checkPoints", checkPoints);
    refs.Add("tutorial", tutorial);
    refs.Add("SecondSpawnPoint", SecondSpawnPoint);
    refs.Add("startingCutscene", startingCutscene);
    refs.Add("levelSlider", levelSlider);
    refs.Add("planeAltitudemeasure", planeAltitudemeasure);
    refs.Add("distanceChecker", distanceChecker);
    refs.Add("intelDistanceChecker", intelDistanceChecker);
    refs.Add("captureScreen", captureScreen);
    refs.Add("captureCamera", captureCamera);
    refs.Add("pathmanage", pathmanage);
}
