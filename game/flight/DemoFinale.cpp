/*
 * Hands the flight to the demo copy once: played_ is set before the call, so later entries return
 * early.
 */
#include "game/flight/DemoFinale.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/flight/GameManager.h"

void DemoFinale::OnTriggerEnter(Collider* other) {
    if (played_ || !other || !other->gameObject()->CompareTag("Player") || !GameManager::instance) return;
    played_ = true;
    GameManager::instance->StartDemoPlayerMove();
}
