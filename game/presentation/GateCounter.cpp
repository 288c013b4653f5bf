/*
 * Walks the current level's gates in child order each frame, works out how many lie behind the
 * player and writes that to the HUD. A pass is found by comparing with the count and gate
 * remembered from the last look.
 */
#include "game/presentation/GateCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/flight/CheckPoint.h"
#include "game/flight/GameManager.h"
#include "game/flight/LevelManager.h"

void GateCounter::LateUpdate() {
    GameManager* game = GameManager::instance.get();
    if (!game || !game->gameStarted || !game->currentLevel || !game->currentLevel->checkPoints) {
        if (counter) counter->SetActive(false);
        return;
    }
    int total = 0, passed = 0;
    GameObject* current = nullptr;
    for (GameObject* child : game->currentLevel->checkPoints->Children()) {
        auto* gate = child->GetComponent<CheckPoint>();
        if (!gate) continue;
        ++total;
        // The first active, uncompleted gate is the one flown to; later ones only add to the
        // total.
        if (!current && child->activeSelf() && !gate->IsLevelCompleted) current = child;
        if (!current) ++passed;
    }
    // The burst goes where the previous look's gate stood. With passed_ still at -1 the first look
    // only records.
    if (passed_ >= 0 && passed > passed_ && lastGate_ && passBurst) {
        passBurst->transform().SetPosition(lastGate_->transform.position());
        passBurst->Play();
    }
    passed_ = passed;
    lastGate_ = current;
    if (counter) counter->SetActive(current != nullptr && total > 0);
    if (counterText && current)
        counterText->text = caption + " " + std::to_string(passed + 1) + "/" + std::to_string(total);
}

void GateCounter::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("counter", counter);
    refs.Add("counterText", counterText);
    refs.Add("passBurst", passBurst);
}
