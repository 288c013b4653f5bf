/*
 * Checks that the first scene stores the default volumes and that one Settings object lives
 * through a scene reload. It lowers the music volume between two loads of MainGame, then compares
 * the object, its fill bar and the stored value.
 */
#include <gtest/gtest.h>

#include "content/scenes/GameScenes.h"
#include "content/scenes/SettingsPanelsBuilder.h"
#include "engine/core/Runtime.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/PrefKeys.h"
#include "game/menu/Settings.h"

namespace {

TEST(SettingsAcrossScenes, TheFirstSceneStoresThePanelsVolumesAndTheSettingsSurviveEveryLoad) {
    Prefs::Close();
    Runtime rt;
    RegisterGameScenes(rt);
    rt.LoadSceneNow("MainGame");
    rt.Step(1.0 / 60);
    ASSERT_TRUE(Settings::instance);
    // The plain pointer is kept to compare identity after the reload.
    Settings* settings = Settings::instance.get();
    EXPECT_EQ(Prefs::GetInt(PrefKeys::FirstTime1), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::SoundVolume), SettingsPanelsBuilder::kFirstRunSoundVolume);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::MusicVolume), SettingsPanelsBuilder::kFirstRunMusicVolume);

    settings->DecreaseMusicVolume();
    rt.LoadScene("MainGame");
    rt.Step(1.0 / 60);
    rt.Step(1.0 / 60);
    EXPECT_EQ(Settings::instance.get(), settings);
    // The same pointer shows that the first object survived; the count shows that the reload added
    // no second one.
    EXPECT_EQ(rt.FindObjectsOfType<Settings>(true).size(), 1u);
    // One decrease takes off 0.1, and the bar and the stored value must agree on it.
    EXPECT_FLOAT_EQ(settings->musicFillBar->fillAmount(), SettingsPanelsBuilder::kFirstRunMusicVolume - 0.1f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::MusicVolume),
                    SettingsPanelsBuilder::kFirstRunMusicVolume - 0.1f);
}

}  // namespace
