#include "game/flight/StartingCutsceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/tween/Tween.h"
#include "game/common/Required.h"
#include "game/flight/GameManager.h"
#include "game/flight/LevelManager.h"
#include "game/flight/SpawnItemsManager.h"
#include "game/foundation/SoundManager.h"

void StartingCutsceneManager::Start() {
    StartCoroutine(Tour());
}

Routine StartingCutsceneManager::Tour() {
    if (hasSound && SoundManager::instance) SoundManager::instance->playHelpSoound();
    co_await UntilTheLoadingCoverLifts();
    // A camera's move is timed from the tour's start (2 s per camera before it), not the scene's.
    for (const Ref<VirtualCamera>& camera : cam)
        if (camera)
            for (Tween* move : camera->gameObject()->GetComponents<Tween>())
                move->Restart();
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

// The cover is timed in real time and the tour in scaled time: without this wait the first cameras
// would turn behind the cover.
Routine StartingCutsceneManager::UntilTheLoadingCoverLifts() {
    for (;;) {
        SpawnItemsManager* items = FindObjectOfType<SpawnItemsManager>();
        GameObject* cover = items ? items->loadingPanel.get() : nullptr;
        if (!cover || !cover->activeInHierarchy()) co_return;
        co_await NextFrame();
    }
}
