#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class AudioSource;
class SceneRefs;

// The sound-effect player: one source, one clip at a time, at the stored sound volume. Every other
// component reaches it through instance and tests it first: a scene without one is silent.
class SoundManager : public Behaviour {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    static inline Ref<SoundManager> instance;

    Ref<AudioSource> soundSource;
    AudioClipPtr buttonClickSound, checkPointSound, alarmSound, levelComplete, levelFail, starSound,
        planeExplosion, waterSpray, helpSound, engineExplode;

    void Awake() override;
    void Update() override;

    void ButtonClick();
    // A button's click, where the scene has a sound player: what every button of the game plays.
    static void Click();
    void PlayCheckPointSound();
    void PlayStarSound();
    void PlayLevelCompleteSound();
    void PlayLevelFailSound();
    void PlaneExplode();
    void PlayEngineExplosionSound();
    void PlayWaterSpraySound();
    void playHelpSoound();
    void PlayAlarmSound();
    void StopWaterSpraySound();
    void StopHelpSound();
    void StopAlarmSound();

private:
    void PlayClip(const AudioClipPtr& clip, bool loop, bool stopFirst);
    void StopSource();
};
