/*
 * Keeps the player's handling mode and volumes in Prefs and shows them in the settings panel. One
 * object survives scene loads and is reached through the static instance. Start brings the bars
 * and the stored volumes into line, and later volume changes pass through StepVolume, which
 * updates the bar and its key together. The settings and store panels close in the continuation of
 * an interstitial break, and the store can grant coins for a video.
 */
#include "game/menu/Settings.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneRefs.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AdsManager.h"
#include "game/ads/InterstitialBreak.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundManager.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PopUpManager.h"

namespace {

constexpr InterstitialBreak::Wait kPanelCloseAd{.hasCustomLoading = false, .loadingTime = 4.0f};
constexpr float kVolumeStep = 0.1f;

}  // namespace

void Settings::Awake() {
    if (instance && instance.get() != this) {
        // Only the first settings object ever made stays.
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void Settings::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void Settings::Start() {
    ShowHandling();
    // FirstTime1 decides which way the volumes are copied: from Prefs to the bars when it is set,
    // from the bars to Prefs when it is 0. It is set last, once both volumes are stored.
    if (Prefs::GetInt(PrefKeys::FirstTime1) != 0) {
        soundFillBar->SetFillAmount(Prefs::GetFloat(PrefKeys::SoundVolume));
        musicFillBar->SetFillAmount(Prefs::GetFloat(PrefKeys::MusicVolume));
        return;
    }
    // A first run: the bars as the scene sets them are the starting volumes.
    Prefs::SetFloat(PrefKeys::SoundVolume, soundFillBar->fillAmount());
    Prefs::SetFloat(PrefKeys::MusicVolume, musicFillBar->fillAmount());
    Prefs::SetInt(PrefKeys::FirstTime1, 1);
}

void Settings::ToggleProHandling() {
    SoundManager::Click();
    // Only 1 means pro handling. Any other value counts as easy and turns into 1 at the next
    // toggle.
    Prefs::SetInt(PrefKeys::ProHandling, Prefs::GetInt(PrefKeys::ProHandling) == 1 ? 0 : 1);
    ShowHandling();
}

void Settings::ShowHandling() {
    if (handlingLabel)
        handlingLabel->text = Prefs::GetInt(PrefKeys::ProHandling) == 1 ? proHandlingText : easyHandlingText;
}

void Settings::OpenSettingPanel() {
    SoundManager::Click();
    settingsPanel->SetActive(true);
}

void Settings::BackFromSettingPanel() {
    SoundManager::Click();
    InterstitialBreak::Show(this, AdLocation::BackFromSettings, kPanelCloseAd,
                            &Settings::BackFromSettingAfterBuffer);
}

// Runs once the break is over, so the panel stays behind the interstitial and the banners come
// back only when it is closed.
void Settings::BackFromSettingAfterBuffer() {
    settingsPanel->SetActive(false);
    if (!AdsManager::instance) return;
    AdsManager::instance->ShowRightBanner();
    AdsManager::instance->ShowLeftBanner();
    AdsManager::instance->HideMREC();
}

void Settings::BackFromStorePanel() {
    SoundManager::Click();
    InterstitialBreak::Show(this, AdLocation::BackFromStore, kPanelCloseAd, &Settings::afterAdStoreClose);
}

void Settings::afterAdStoreClose() {
    storePanel->SetActive(false);
}

void Settings::StepVolume(UiImage& bar, const char* key, float step) {
    SoundManager::Click();
    // Rounded to thousandths so that ten steps down from full land on silence, not on a float's crumb;
    // the image keeps its fill within 0..1.
    bar.SetFillAmount(std::round((bar.fillAmount() + step) * 1000.0f) / 1000.0f);
    // Reads the bar back instead of storing the sum, so the stored volume has the same limits as
    // the image: a step up from 0.95 stores 1, not 1.05. The key must be the one that belongs to
    // this bar.
    Prefs::SetFloat(key, bar.fillAmount());
}

void Settings::IncreaseSoundVolume() {
    StepVolume(*soundFillBar, PrefKeys::SoundVolume, kVolumeStep);
}
void Settings::DecreaseSoundVolume() {
    StepVolume(*soundFillBar, PrefKeys::SoundVolume, -kVolumeStep);
}
void Settings::IncreaseMusicVolume() {
    StepVolume(*musicFillBar, PrefKeys::MusicVolume, kVolumeStep);
}
void Settings::DecreaseMusicVolume() {
    StepVolume(*musicFillBar, PrefKeys::MusicVolume, -kVolumeStep);
}

// Turns a target volume into a step: with the bar at 0.3 and a target of 0.7, the step is 0.4.
// Going through StepVolume gives it the same click, rounding and saving as the buttons. An
// unchanged value returns early, so a drag does not click and save again at each report.
void Settings::SetSoundVolume(float volume) {
    if (soundFillBar->fillAmount() == volume) return;  // a drag within one tenth
    StepVolume(*soundFillBar, PrefKeys::SoundVolume, volume - soundFillBar->fillAmount());
}
void Settings::SetMusicVolume(float volume) {
    if (musicFillBar->fillAmount() == volume) return;
    StepVolume(*musicFillBar, PrefKeys::MusicVolume, volume - musicFillBar->fillAmount());
}

void Settings::WatchAdToGetCoins() {
    SoundManager::Click();
    // Only requests the video; the coins are added in StorePanelRewardedForAdsManager.
    if (AdsManager::instance) AdsManager::instance->FetchAndCheckRewardedAd("Store", 0);
}

void Settings::StorePanelRewardedForAdsManager() {
    // The same storeVideoCoins goes to the balance and to the notice, so the amount shown matches
    // the amount given.
    MenuManager::instance->AddCoins(storeVideoCoins);
    PopUpManager::instance->ClaimReward(storeVideoCoins);
}

void Settings::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("settingsPanel", settingsPanel);
    refs.Add("storePanel", storePanel);
    refs.Add("soundFillBar", soundFillBar);
    refs.Add("musicFillBar", musicFillBar);
}
