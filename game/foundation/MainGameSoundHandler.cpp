/*
 * Applies the stored sound volume to the object's audio sources and collects them in sourceArray,
 * unless a PlaneEngineSound is present.
 */
#include "game/foundation/MainGameSoundHandler.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/flight/PlaneEngineSound.h"
#include "engine/store/Prefs.h"
#include "game/foundation/PrefKeys.h"

void MainGameSoundHandler::Start() {
    if (gameObject()->GetComponent<PlaneEngineSound>()) return;
    // Read once, so one call gives all the sources the same level.
    const float volume = Prefs::GetFloat(PrefKeys::SoundVolume);
    for (AudioSource* source : gameObject()->GetComponents<AudioSource>()) {
        sourceArray.push_back(source);
        source->SetVolume(volume);
    }
}
