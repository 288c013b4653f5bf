#include "game/flight/AI_Jet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneRefs.h"
#include "engine/rig/VirtualCamera.h"
#include "game/common/Required.h"
#include "game/flight/GameManager.h"
#include "game/flight/HomingMasterPlaneController.h"
#include "game/flight/LevelManager.h"

void AI_Jet::OnEnable() {
    // The jet shown is the one to shoot at, once the launcher has none in sight.
    HomingMasterPlaneController* launcher = HomingMasterPlaneController::instance.get();
    // A missing or hidden target counts as none; a visible one is kept, so a jet being shown does
    // not steal the aim.
    if (launcher && !(launcher->target && launcher->target->activeInHierarchy()))
        launcher->target = gameObject();
}

void AI_Jet::ExplodePlane() {
    // A jet blows up once: a second missile reaching the wreck must not hand over (or end the level)
    // again.
    if (exploded_) return;
    exploded_ = true;
    wayPointIndicator->SetActive(false);
    planeBlastCam->SetActive(true);
    // 20 beats the 10 that CameraSetter hands out, so the blast view wins whichever camera was
    // chosen.
    Required(planeBlastCam->GetComponent<VirtualCamera>()).priority = kBlastCamPriority;
    planeBody->SetActive(false);
    lights->SetActive(false);
    trails->SetActive(false);
    jetParticles->SetActive(false);
    explosion->SetActive(true);
    StartCoroutine(HandOver());
}

// Shows the explosion without blast camera or hand-over, and leaves exploded_ as it was.
void AI_Jet::RevertPlane() {
    planeBody->SetActive(false);
    lights->SetActive(false);
    trails->SetActive(false);
    explosion->SetActive(true);
}

Routine AI_Jet::HandOver() {
    co_await WaitForSeconds(3);
    GameManager& game = *GameManager::instance;
    GameObject& plane = Required(EntryAt(game.player, game.currentPlayer));
    HomingMasterPlaneController& launcher = Required(plane.GetComponent<HomingMasterPlaneController>());
    if (isLast) {
        launcher.SetEnabled(false);
        // A level that has already ended (a crash during the blast view) keeps its end.
        game.MoveEndingCutsceneOn();
        planeBlastCam->SetActive(false);
        co_await WaitForSeconds(2);
        StartCoroutine(GameManager::instance->StartEndCutscene(nullptr));
        HomingMasterPlaneController::SetLaunchButtonImages(true);
    } else {
        nextJet->SetActive(true);
        launcher.target = nextJet;
        Destroy(gameObject());
        HomingMasterPlaneController::SetLaunchButtonImages(true);
    }
}

void AI_Jet::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("planeBody", planeBody);
    refs.Add("lights", lights);
    refs.Add("trails", trails);
    refs.Add("jetParticles", jetParticles);
    refs.Add("explosion", explosion);
    refs.Add("planeBlastCam", planeBlastCam);
    refs.Add("wayPointIndicator", wayPointIndicator);
    refs.Add("nextJet", nextJet);
}
