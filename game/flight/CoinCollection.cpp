/*
 * A coin answers colliders tagged "Player" and hides its own object last, after the chime, the HUD
 * sign and the level's count have been started from it.
 */
#include "game/flight/CoinCollection.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/flight/GameManager.h"
#include "game/flight/LevelManager.h"
#include "game/flight/UIManager.h"
#include "game/foundation/SoundManager.h"

void CoinCollection::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    // The chime plays on to its end although the coin is hidden below.
    if (SoundManager::instance)
        if (auto* chime = gameObject()->GetComponent<AudioSource>()) chime->PlayDetached();
    UIManager::instance->coinCollect->SetActive(true);
    // The manager and its current level must exist here; the sound manager and chime are optional.
    GameManager::instance->currentLevel->AddCoins();
    gameObject()->SetActive(false);
}
