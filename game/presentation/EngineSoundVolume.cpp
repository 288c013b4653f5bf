/*
 * Copies the stored sound volume into the object's engine sound at each update, if it has one.
 */
#include "game/presentation/EngineSoundVolume.h"

#include "engine/core/GameObject.h"
#include "engine/flight/PlaneEngineSound.h"
#include "engine/store/Prefs.h"
#include "game/foundation/PrefKeys.h"

void EngineSoundVolume::Update() {
    if (auto* sound = gameObject()->GetComponent<PlaneEngineSound>())
        sound->volumeScale = Prefs::GetFloat(PrefKeys::SoundVolume);
}
