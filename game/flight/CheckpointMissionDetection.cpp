/*
 * Turns contact with a checkpoint's two miss volumes into a timed warning. Entering the first
 * starts a coroutine that waits, shows the warning and swaps which volume is active; entering the
 * second swaps them back and restarts the count that Update keeps. Both volumes are reached
 * through their parent by child position, so this code depends on the checkpoint's child order.
 */
#include "game/flight/CheckpointMissionDetection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/common/Required.h"
#include "game/flight/CheckPoint.h"
#include "game/flight/FailCause.h"
#include "game/flight/GameManager.h"
#include "game/foundation/SoundManager.h"

void CheckpointMissionDetection::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* volume = other->gameObject();
    if (volume->CompareTag("ColliderMiss")) {
        StartCoroutine(WarnAfterMiss(volume));
    } else if (volume->CompareTag("CollisionMiss2")) {
        // Turned back towards the checkpoint: the count starts again and the pass-by volume watches again.
        counter = 0.0f;
        volume->SetActive(false);
        Required(Required(volume->parent()).GetChild(1)).SetActive(true);
    }
}

Routine CheckpointMissionDetection::WarnAfterMiss(Ref<GameObject> missVolume) {
    co_await WaitForSeconds(2);
    if (FailCauseRecord::Current() != FailCause::None)
        co_return;  // a lost flight has nothing to turn back to
    GameObject& checkPointObject = Required(missVolume->parent());
    CheckPoint& checkPoint = Required(checkPointObject.GetComponent<CheckPoint>());
    // Read after the wait, so a level completion that begins during the two seconds still
    // suppresses the warning.
    if (checkPoint.IsFinalForWarning || checkPoint.IsLevelCompleted) co_return;
    if (SoundManager::instance) SoundManager::instance->PlayAlarmSound();
    GameManager& gm = *GameManager::instance;
    gm.colliderMissWarning->SetActive(true);
    gm.rewindButton->SetActive(true);
    // GameManager::GetBackToPreviousMain teleports the plane here and finds the two volumes to
    // reset through this object's parent.
    gm.previousSpawnPoint = checkPointObject.GetChild(2);
    isCounterStarted = true;
    missVolume->SetActive(false);
    Required(checkPointObject.GetChild(3)).SetActive(true);
}

void CheckpointMissionDetection::Update() {
    if (!isCounterStarted) return;
    // Turning back sets the count to zero without stopping it: a turn 30 s into the warning keeps
    // the offer up until about 80 s.
    counter += Time::deltaTime;
    if (counter <= 50.0f) return;
    // The offer ends, rewound or not.
    isCounterStarted = false;
    counter = 0.0f;
    if (SoundManager::instance) SoundManager::instance->StopAlarmSound();
    GameManager& gm = *GameManager::instance;
    gm.colliderMissWarning->SetActive(false);
    gm.rewindButton->SetActive(false);
}
