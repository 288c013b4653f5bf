#include "game/menu/Settings.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/MusicManager.h"
#include "game/foundation/SoundManager.h"
#include "tests/engine/PrefsTestSupport.h"
#include "tests/game/MetaGameFixture.h"

namespace {

class SettingsTest : public MetaGameFixture {
protected:
    void TearDown() override {
        Prefs::Close();
        MetaGameFixture::TearDown();
    }
    // The settings object as a scene builds it: its bars' fills are the first-run volumes.
    Ref<Settings> MakeSettings(float soundFill = 0.7f, float musicFill = 0.4f) {
        GameObject* host = GameObject::Create("Settings");
        host->SetActive(false);
        auto* settings = host->AddComponent<Settings>();
        settings->settingsPanel = Hidden("SettingsPanel", host);
        settings->storePanel = Hidden("StorePanel", host);
        settings->soundFillBar = GameObject::Create("SoundBar", host)->AddComponent<UiImage>();
        settings->musicFillBar = GameObject::Create("MusicBar", host)->AddComponent<UiImage>();
        settings->soundFillBar->SetFillAmount(soundFill);
        settings->musicFillBar->SetFillAmount(musicFill);
        settings->storeVideoCoins = 2000;  // the shipped economy's amount
        Ref<Settings> made = settings;     // a copy removes itself: read it through a Ref
        host->SetActive(true);
        rt.Step(0.01);
        return made;
    }
    std::pair<AudioSource*, AudioSource*> MakePlayers() {
        GameObject* soundObject = GameObject::Create("Sound");
        auto* soundSource = soundObject->AddComponent<AudioSource>();
        soundObject->AddComponent<SoundManager>();
        GameObject* musicObject = GameObject::Create("Music");
        auto* musicSource = musicObject->AddComponent<AudioSource>();
        musicObject->AddComponent<MusicManager>()->musicSource = musicSource;
        return {soundSource, musicSource};
    }
};

TEST_F(SettingsTest, TheFirstRunStoresTheBarsAsTheVolumesAndOnlyTheFirstObjectStays) {
    auto [soundSource, musicSource] = MakePlayers();
    rt.Step(0.01);
    EXPECT_FLOAT_EQ(soundSource->volume(), 0.0f);  // nothing stored yet: silent
    Ref<Settings> settings = MakeSettings();
    EXPECT_EQ(Prefs::GetInt(PrefKeys::FirstTime1), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::SoundVolume), 0.7f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::MusicVolume), 0.4f);
    rt.Step(0.01);
    EXPECT_FLOAT_EQ(soundSource->volume(), 0.7f);
    EXPECT_FLOAT_EQ(musicSource->volume(), 0.4f);

    // A later scene's settings object, with other bars, removes itself and changes nothing.
    rt.RegisterScene("Garage", [](Runtime&) {});
    rt.LoadScene("Garage");
    rt.Step(0.01);
    ASSERT_EQ(Settings::instance.get(), settings);
    Ref<Settings> copy = MakeSettings(0.1f, 0.1f);
    rt.Step(0.01);
    EXPECT_EQ(Settings::instance.get(), settings);
    EXPECT_FALSE(copy);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::SoundVolume), 0.7f);
    EXPECT_FLOAT_EQ(settings->soundFillBar->fillAmount(), 0.7f);
}

TEST_F(SettingsTest, VolumeStepsAreHeardAtOnceStoredAndKeptWithinZeroAndOne) {
    TempFolder folder;
    ASSERT_TRUE(Prefs::Open(folder / "prefs.sqlite"));
    auto [soundSource, musicSource] = MakePlayers();
    Ref<Settings> settings = MakeSettings(0.95f, 0.05f);
    settings->IncreaseSoundVolume();
    settings->DecreaseMusicVolume();
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::SoundVolume), 1.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::MusicVolume), 0.0f);
    rt.Step(0.01);
    EXPECT_FLOAT_EQ(soundSource->volume(), 1.0f);
    EXPECT_FLOAT_EQ(musicSource->volume(), 0.0f);

    // Ten steps down from full land on silence exactly, ten steps up on full.
    for (int step = 0; step < 10; ++step)
        settings->DecreaseSoundVolume();
    for (int step = 0; step < 7; ++step)
        settings->IncreaseMusicVolume();
    EXPECT_EQ(Prefs::GetFloat(PrefKeys::SoundVolume), 0.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::MusicVolume), 0.7f);
    rt.Step(0.01);
    EXPECT_FLOAT_EQ(musicSource->volume(), 0.7f);

    // Kept on the disk: the next run shows the bars where the player left them.
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(folder / "prefs.sqlite"));
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::MusicVolume), 0.7f);
    Destroy(settings->gameObject());
    rt.Step(0.01);
    Ref<Settings> next = MakeSettings(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(next->soundFillBar->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(next->musicFillBar->fillAmount(), 0.7f);
}

TEST_F(SettingsTest, TheStoreVideoPays2000CoinsOnlyWhenWatched) {
    Ref<Settings> settings = MakeSettings();
    settings->WatchAdToGetCoins();  // no ad network: the no-ad notice, no coins
    rt.RunFor(0.5, 20);
    EXPECT_EQ(Cash(), 0);
    // A video watched to the end pays through the ads manager's reward dispatch.
    ads->sName = "Store";
    ads->temp = 0;
    ads->GetReward();
    EXPECT_EQ(Cash(), 2000);
    EXPECT_EQ(Message(), "YOU HAVE BEEN REWARDED 2000 COINS");
    EXPECT_TRUE(popUp->CloseButtonDailyReward->activeSelf());

    // Closing the store waits for the interstitial of location 11.
    settings->storePanel->SetActive(true);
    settings->BackFromStorePanel();
    EXPECT_TRUE(settings->storePanel->activeSelf());
    rt.RunFor(0.2, 20);
    EXPECT_FALSE(settings->storePanel->activeSelf());
}

}  // namespace
