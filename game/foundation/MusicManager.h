#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class AudioSource;
class SceneRefs;

// The music player: the menu music at the stored music volume. There is no separate flight music:
// PlayMainGameSound just stops the music.
class MusicManager : public Behaviour {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    static inline Ref<MusicManager> instance;

    Ref<AudioSource> musicSource;
    AudioClipPtr mainMenuSound;

    void Awake() override;
    void Update() override;

    void PlayMainMenuSound();
    void PlayMainGameSound();
};
