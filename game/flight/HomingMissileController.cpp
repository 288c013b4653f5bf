/*
 * Steers a fired missile frame by frame until its target is gone, its flight time is spent or it
 * enters the trigger of a jet. Update checks for those first two ends before it moves the missile,
 * so a frame that ends the flight does no steering. A hit and a timeout both bring the main
 * controls back through GameManager, but a hit switches the launch button object off, while a
 * timeout turns the button's images on again.
 */
#include "game/flight/HomingMissileController.h"

#include <algorithm>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneRefs.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "game/flight/AI_Jet.h"
#include "game/flight/GameManager.h"
#include "game/flight/HomingMasterPlaneController.h"

void HomingMissileController::OnEnable() {
    jetFire->SetActive(true);
}

void HomingMissileController::Update() {
    if (!target) {
        Destroy(gameObject());
        return;
    }
    flown_ += Time::deltaTime;
    if (flown_ > maxFlightSeconds) {
        // A missile that never found its jet must not leave the player without controls.
        GiveControlsBack();
        Destroy(gameObject());
        return;
    }
    Transform& t = transform();
    glm::vec3 dir = target->transform.position() - t.position();
    const float length = glm::length(dir);
    // A missile sitting exactly on its target has no direction, and dividing by a length near zero
    // would give unusable numbers.
    dir = length > 1e-5f ? dir / length : glm::vec3(0.0f);
    // The factor is the share of the remaining angle closed this frame: at rotationSpeed 5 a 0.02
    // s frame closes a tenth of it. The clamp keeps a frame longer than 0.2 s from turning past
    // the jet.
    const float turn = std::clamp(rotationSpeed * Time::deltaTime, 0.0f, 1.0f);
    t.SetRotation(glm::slerp(t.rotation(), Transform::LookRotation(dir), turn));
    t.SetPosition(t.position() + t.forward() * speed * Time::deltaTime);
}

void HomingMissileController::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag("AI_Jet")) return;
    GameObject* jetObject = other->gameObject();
    if (auto* jet = jetObject->GetComponent<AI_Jet>()) jet->ExplodePlane();
    GameManager& game = *GameManager::instance;
    game.mainControlsCanvas->gameObject()->SetActive(true);
    game.rocketLaunchButton->SetActive(false);
    Destroy(gameObject());
}

void HomingMissileController::GiveControlsBack() {
    GameManager* game = GameManager::instance.get();
    if (!game) return;
    if (game->mainControlsCanvas) game->mainControlsCanvas->gameObject()->SetActive(true);
    if (game->rocketLaunchButton) HomingMasterPlaneController::SetLaunchButtonImages(true);
}

void HomingMissileController::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("jetFire", jetFire);
    refs.Add("target", target);
}
