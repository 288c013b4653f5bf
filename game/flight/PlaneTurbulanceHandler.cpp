/*
 * Stages an engine explosion in flight. InitializeExplosion switches to the explosion camera,
 * takes the map and controls away, stops the fans and trails and feeds the turbulence values to
 * the plane's FlightController. It then starts ExplosionCamOff, which gives the view and the
 * controls back after a fixed time.
 */
#include "game/flight/PlaneTurbulanceHandler.h"
#include "engine/core/SceneRefs.h"
#include "engine/effects/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/effects/Animator.h"
#include "engine/flight/FlightController.h"
#include "engine/ui/Canvas.h"
#include "game/common/Required.h"
#include "game/flight/GameManager.h"
#include "game/foundation/SoundManager.h"

namespace {

void SetCanvasEnabled(GameObject& holder, bool enabled) {
    Required(holder.GetComponent<Canvas>()).SetEnabled(enabled);
}

}  // namespace

void PlaneTurbulanceHandler::InitializeExplosion() {
    explosionCam->SetActive(true);
    GameManager& game = *GameManager::instance;
    SetCanvasEnabled(*game.mapCanvas, false);
    game.mainControlsCanvas->gameObject()->SetActive(false);
    for (const Ref<Animator>& fan : fans)
        if (fan) fan->SetEnabled(false);
    for (const Ref<GameObject>& trail : trails)
        if (trail) trail->SetActive(false);
    // The controller is looked up on this component's own object, so the handler has to sit on the
    // plane itself.
    FlightController& flight = Required(gameObject()->GetComponent<FlightController>());
    flight.turbulenceIntensity = turbulanceIntensity;
    flight.turbulenceSpeed = turbulanceSpeed;
    if (SoundManager::instance) SoundManager::instance->PlayEngineExplosionSound();
    engineExplosion->SetActive(true);
    StartCoroutine(ExplosionCamOff());
}

Routine PlaneTurbulanceHandler::ExplosionCamOff() {
    co_await WaitForSeconds(kExplosionCamSeconds);
    // Only the presentation is undone here. Fans and trails stay off, and the turbulence and the
    // explosion object stay on, so the player flies on with a damaged plane.
    GameManager& game = *GameManager::instance;
    SetCanvasEnabled(*game.mapCanvas, true);
    game.mainControlsCanvas->gameObject()->SetActive(true);
    explosionCam->SetActive(false);
}

void PlaneTurbulanceHandler::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("fans", fans);
    refs.Add("trails", trails);
    refs.Add("engineExplosion", engineExplosion);
    refs.Add("explosionCam", explosionCam);
}
