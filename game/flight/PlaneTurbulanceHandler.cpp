#include "game/flight/PlaneTurbulanceHandler.h"
#include "engine/core/SceneRefs.h"
#include "engine/effects/Animator.h"

void PlaneTurbulanceHandler::InitializeExplosion() {
    // Turbulence and the engine explosion come with combat.
}

void PlaneTurbulanceHandler::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("fans", fans);
    refs.Add("trails", trails);
    refs.Add("engineExplosion", engineExplosion);
    refs.Add("explosionCam", explosionCam);
}
