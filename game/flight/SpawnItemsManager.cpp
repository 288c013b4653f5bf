#include "game/flight/SpawnItemsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

void SpawnItemsManager::Awake() {
    Time::timeScale = 1.0f;
    StartCoroutine(SpawnBehindLoadingPanel());
}

// An item group's template stands at the world's origin with its items placed inside it, so a copy made
// there is where the template stands.
Routine SpawnItemsManager::SpawnBehindLoadingPanel() {
    loadingPanel->SetActive(true);
    co_await WaitForSecondsRealtime(2);
    Instantiate(spawnitems2, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    co_await WaitForSecondsRealtime(2);
    Instantiate(spawnitems, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    co_await WaitForSecondsRealtime(1);
    loadingPanel->SetActive(false);
}
