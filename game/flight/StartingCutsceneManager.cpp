#include "game/flight/StartingCutsceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/rig/VirtualCamera.h"
#include "game/common/Required.h"
#include "game/flight/GameManager.h"
#include "game/flight/LevelManager.h"
#include "game/foundation/SoundManager.h"

void StartingCutsceneManager::Start() {
    StartCoroutine(Tour());
}

Routine StartingCutsceneManager::Tour() {
    if (hasSound && SoundManager::instance) SoundManager::instance->playHelpSoound();
    // A tour without cameras still hands over to the flight, or the level would never begin.
    if (cam.empty()) co_await EndTour();
    const size_t count = cam.size();
    for (size_t i = 0; i < count; ++i) {
        cam[i]->priority += priority;
        priority *= 2;
        ++counter;
        co_await WaitForSeconds(2);
        if (counter == static_cast<int>(count)) co_await EndTour();
    }
}

Routine StartingCutsceneManager::EndTour() {
    co_await WaitForSeconds(1);
    GameManager& game = *GameManager::instance;
    game.mainFader->SetActive(true);
    if (hasSound && SoundManager::instance) SoundManager::instance->StopHelpSound();
    LevelManager& level = Required(gameObject()->GetComponent<LevelManager>());
    level.startingCutscene->SetActive(false);
    level.HideAllCheckPoints();
    co_await WaitForSeconds(3);
    game.mainFader->SetActive(false);
    level.StartGame();
}
