/*
 * Checks how the sound and music players drive their audio source, which player holds the static
 * instance, and when a stored volume reaches a source. The fixture keeps preferences in memory,
 * stores a sound volume of 0.5 and builds one player with four clips. The tests then call the
 * players and read the state that results, stepping the runtime where a volume has to be picked up
 * by a frame update.
 */
#include <gtest/gtest.h>

#include "content/sounds/SoundRecipes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/store/Prefs.h"
#include "game/foundation/MainGameSoundHandler.h"
#include "game/foundation/MusicManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundManager.h"

namespace {

class SoundPlayers : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Close();  // in memory only
        Prefs::SetFloat(PrefKeys::SoundVolume, 0.5f);
        auto* o = GameObject::Create("Sound");
        // With playOnAwake off, nothing sounds until a test asks for it.
        o->AddComponent<AudioSource>()->playOnAwake = false;
        sound = o->AddComponent<SoundManager>();
        sound->alarmSound = SoundRecipes::Get("alarm");
        sound->buttonClickSound = SoundRecipes::Get("click");
        sound->waterSpray = SoundRecipes::Get("waterSpray");
        sound->levelComplete = SoundRecipes::Get("levelComplete");
        source = o->GetComponent<AudioSource>();
    }
    Runtime rt;
    SoundManager* sound = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(SoundPlayers, ANewSoundReplacesTheLoopingOneAndStopsEndWhateverPlays) {
    sound->PlayAlarmSound();
    EXPECT_TRUE(source->loop());
    sound->ButtonClick();  // the click stops the alarm
    EXPECT_EQ(source->clip(), sound->buttonClickSound);
    EXPECT_FALSE(source->loop());

    sound->PlayWaterSpraySound();
    sound->StopAlarmSound();  // one source: any stop stops the spray too
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip(), nullptr);

    sound->PlayAlarmSound();
    sound->PlayLevelCompleteSound();
    EXPECT_EQ(source->clip(), sound->levelComplete);
    EXPECT_FALSE(source->loop());
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(SoundPlayers, TheFirstLivePlayerKeepsTheRoleUntilItsSceneGoes) {
    EXPECT_EQ(SoundManager::instance.get(), sound);
    auto* second = GameObject::Create("Second")->AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::instance.get(), sound);
    Destroy(sound->gameObject());
    // No frame runs between Destroy and this check: the instance reads empty at once, which lets
    // the third player take the role.
    EXPECT_FALSE(SoundManager::instance);
    auto* third = GameObject::Create("Third")->AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::instance.get(), third);
    (void)second;
}

TEST_F(SoundPlayers, VolumesFollowTheStoredSettingEveryFrameButTheHandlerSetsItsSourcesOnce) {
    rt.Step(0.01);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    auto* plane = GameObject::Create("Prop");
    auto* a = plane->AddComponent<AudioSource>();
    plane->AddComponent<MainGameSoundHandler>();
    rt.Step(0.01);
    EXPECT_FLOAT_EQ(a->volume(), 0.5f);
    // The manager picks up 0.9 on the next frame, while the handler's source keeps the 0.5 it was
    // given.
    Prefs::SetFloat(PrefKeys::SoundVolume, 0.9f);
    rt.Step(0.01);
    EXPECT_FLOAT_EQ(source->volume(), 0.9f);
    EXPECT_FLOAT_EQ(a->volume(), 0.5f);
}

TEST_F(SoundPlayers, AbsentVolumesReadAsSilence) {
    Prefs::Close();
    auto* o = GameObject::Create("Music");
    o->AddComponent<AudioSource>();
    auto* music = o->AddComponent<MusicManager>();
    music->mainMenuSound = SoundRecipes::Get("menuMusic");
    music->PlayMainMenuSound();
    rt.Step(0.01);
    EXPECT_FLOAT_EQ(music->musicSource->volume(), 0.0f);
    EXPECT_TRUE(music->musicSource->isPlaying());
    // No clip was assigned for the main game, so the switch stops the menu music and starts
    // nothing.
    music->PlayMainGameSound();
    EXPECT_FALSE(music->musicSource->isPlaying());
}

}  // namespace
