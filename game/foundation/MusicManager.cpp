/*
 * Keeps the music source at the stored volume by reading the setting every frame, so a changed
 * setting takes effect at the next update. Menu music starts, and music ends, by changing the
 * source's clip.
 */
#include "game/foundation/MusicManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/store/Prefs.h"
#include "game/foundation/PrefKeys.h"

void MusicManager::Awake() {
    musicSource = gameObject()->GetComponent<AudioSource>();
    // While an instance is set, a later manager doesn't replace it.
    if (!instance) instance = this;
}

void MusicManager::Update() {
    if (musicSource) musicSource->SetVolume(Prefs::GetFloat(PrefKeys::MusicVolume));
}

void MusicManager::PlayMainMenuSound() {
    musicSource->SetClip(nullptr);
    musicSource->SetClip(mainMenuSound);
    musicSource->Play();
}

void MusicManager::PlayMainGameSound() {
    musicSource->SetClip(nullptr);
}

void MusicManager::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("musicSource", musicSource);
}
