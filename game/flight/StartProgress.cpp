#include "game/flight/StartProgress.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/flight/FlightController.h"
#include "engine/rig/FreeLookCamera.h"
#include "engine/rig/VirtualCamera.h"
#include "game/common/Required.h"
#include "game/flight/GameManager.h"
#include "game/foundation/SoundManager.h"

namespace {
constexpr float kWarnAltitude = 300.0f;
}

void StartProgress::Start() {
    player = GameManager::instance->currentPlayer;
    if (planeRequiredFOV > 0.0f) GameManager::instance->mainCam->fieldOfView = planeRequiredFOV;
}

void StartProgress::Update() {
    if (Isdemoplane) return;
    GameManager& game = *GameManager::instance;
    const float altitude = Required(game.player.at(player)->GetComponent<FlightController>()).altitude();
    // The warning is armed only once the plane has really flown: a plane still on the runway after
    // being shown must not raise the alarm.
    if (altitude > kWarnAltitude && isRecordingAltitude) hasReachedWarnLimit = true;
    if (!hasReachedWarnLimit) return;

    if (altitude < kWarnAltitude && !game.isLevelCompleted) {
        if (!SoundPlayed) return;  // the warning already stands
        if (SoundManager::instance) {
            SoundManager::instance->PlayAlarmSound();
            SoundPlayed = false;
        }
        altitudeWarning->SetActive(true);
    } else if (altitude > kWarnAltitude && !game.isLevelCompleted) {
        // Only the alarm this warning raised is stopped: the effect source is shared, and stopping it
        // every frame above the limit would cut the checkpoint sounds and the missed-checkpoint alarm.
        if (SoundManager::instance && !SoundPlayed) {
            SoundManager::instance->StopAlarmSound();
            SoundPlayed = true;
        }
        altitudeWarning->SetActive(false);
    }
}

void StartProgress::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("altitudeWarning", altitudeWarning);
    refs.Add("endingCutscene", endingCutscene);
    refs.Add("endingCam", endingCam);
}
