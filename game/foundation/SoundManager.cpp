/*
 * Plays the sound effects through one shared source: the play methods hand their clip to PlayClip,
 * which replaces the clip before it. Water spray, help and alarm loop until the source is stopped
 * or given another clip. Their stop methods share StopSource, so each one silences whatever clip
 * is current, not just its own.
 */
#include "game/foundation/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/store/Prefs.h"
#include "game/foundation/PrefKeys.h"

void SoundManager::Awake() {
    soundSource = gameObject()->GetComponent<AudioSource>();
    // The first live player keeps the role; a later one takes over once the first is unloaded.
    if (!instance) instance = this;
}

void SoundManager::Update() {
    // Read from the settings on each update, so a changed volume is heard even in the middle of a
    // looping clip.
    if (soundSource) soundSource->SetVolume(Prefs::GetFloat(PrefKeys::SoundVolume));
}

void SoundManager::PlayClip(const AudioClipPtr& clip, bool loop, bool stopFirst) {
    if (stopFirst) soundSource->Stop();
    soundSource->SetClip(nullptr);
    soundSource->SetClip(clip);
    // Set on each call, before playing: the source keeps its loop flag, so a click after the alarm
    // would otherwise repeat for ever.
    soundSource->SetLoop(loop);
    soundSource->Play();
}

void SoundManager::StopSource() {
    soundSource->Stop();
    soundSource->SetClip(nullptr);
    soundSource->SetLoop(false);
}

void SoundManager::ButtonClick() {
    PlayClip(buttonClickSound, false, false);
}
void SoundManager::Click() {
    if (instance) instance->ButtonClick();
}
void SoundManager::PlayCheckPointSound() {
    PlayClip(checkPointSound, false, false);
}
void SoundManager::PlayStarSound() {
    PlayClip(starSound, false, false);
}
void SoundManager::PlayLevelCompleteSound() {
    PlayClip(levelComplete, false, true);
}
void SoundManager::PlayLevelFailSound() {
    PlayClip(levelFail, false, true);
}
void SoundManager::PlaneExplode() {
    PlayClip(planeExplosion, false, true);
}
void SoundManager::PlayEngineExplosionSound() {
    PlayClip(engineExplode, false, true);
}
void SoundManager::PlayWaterSpraySound() {
    PlayClip(waterSpray, true, false);
}
void SoundManager::playHelpSoound() {
    PlayClip(helpSound, true, false);
}
void SoundManager::PlayAlarmSound() {
    PlayClip(alarmSound, true, false);
}
void SoundManager::StopWaterSpraySound() {
    StopSource();
}
void SoundManager::StopHelpSound() {
    StopSource();
}
void SoundManager::StopAlarmSound() {
    StopSource();
}

void SoundManager::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("soundSource", soundSource);
}
