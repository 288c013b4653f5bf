#include "game/flight/HomingMasterPlaneController.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "game/common/Required.h"
#include "game/flight/AI_Jet.h"
#include "game/flight/GameManager.h"
#include "game/flight/HomingMissileController.h"

void HomingMasterPlaneController::OnEnable() {
    instance = this;
    // The level flown is the one whose jet is shown: the chain begins with it.
    if (!target)
        if (AI_Jet* jet = FindObjectOfType<AI_Jet>()) target = jet->gameObject();
}

// Switched off after the last jet: nothing is left to launch at, so the button goes too (it would
// otherwise come back pressable when the last hand-over turns its images on).
void HomingMasterPlaneController::OnDisable() {
    if (GameManager* game = GameManager::instance.get())
        if (game->rocketLaunchButton) game->rocketLaunchButton->SetActive(false);
}

void HomingMasterPlaneController::Start() {
    Ref<HomingMasterPlaneController> self = this;
    Required(GameManager::instance->rocketLaunchButton->GetComponent<Button>()).onClick.AddListener([self] {
        if (self) self->StartShooting();
    });
}

void HomingMasterPlaneController::LateUpdate() {
    GameObject& button = *GameManager::instance->rocketLaunchButton;
    // No jet shown yet (or none left): nothing to launch at.
    const bool inRange = target && target->activeInHierarchy() &&
                         glm::distance(transform().position(), target->transform.position()) < kLaunchRange;
    button.SetActive(inRange);
    if (isMissileLaunched) {
        isMissileLaunched = false;
        FireMissile();
    }
}

void HomingMasterPlaneController::StartShooting() {
    isMissileLaunched = true;
    SetLaunchButtonImages(false);
    GameManager::instance->mainControlsCanvas->gameObject()->SetActive(false);
}

void HomingMasterPlaneController::FireMissile() {
    GameObject* missile =
        Instantiate(missileTemplate, spawnPos->transform.position(), spawnPos->transform.rotation());
    if (!missile) return;  // the template is named in the log
    if (auto* homing = missile->GetComponent<HomingMissileController>()) homing->SetTarget(target);
}

void HomingMasterPlaneController::SetLaunchButtonImages(bool on) {
    GameObject& button = *GameManager::instance->rocketLaunchButton;
    if (auto* image = button.GetComponent<UiImage>()) image->SetEnabled(on);
    if (GameObject* first = button.GetChild(0))
        if (auto* image = first->GetComponent<UiImage>()) image->SetEnabled(on);
}

void HomingMasterPlaneController::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("target", target);
    refs.Add("spawnPos", spawnPos);
}
