/*
 * Runs the panels, sounds, ads and stored progress around a flight's pause and end. LevelComplete
 * and LevelFail share levelEnded, so the first of them to arrive decides the result, and only
 * TakeBackFail reopens it. Pause and failure ads go the same way: a coroutine raises a cover,
 * waits for the end of the frame and asks for the ad, and a callback takes the cover down. From
 * the end of a level, NextLevel stores the next level and then looks for a plane that may fly it,
 * while ReplayLevel and Home load a scene directly.
 */
#include "game/flight/LevelCompleteFailManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneRefs.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/InterstitialBreak.h"
#include "game/common/QuietStep.h"
#include "game/common/Required.h"
#include "game/flight/GameManager.h"
#include "game/flight/Plane.h"
#include "game/flight/SpawnItemsManager.h"
#include "game/foundation/Coins.h"
#include "game/foundation/LevelRange.h"
#include "game/foundation/MusicManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundManager.h"
#include "game/menu/PopUpManager.h"

namespace {

// Shared by the pause and the fail ad, whose coroutines put up their own cover before asking.
constexpr InterstitialBreak::Wait kBehindCoverAd{.hasCustomLoading = true, .loadingTime = 4.0f};

std::string LevelNoText() {
    return "LevelNo " + std::to_string(Prefs::GetInt(PrefKeys::LevelSelected));
}

void SwitchSources(const std::vector<Ref<AudioSource>>& sources, bool enabled) {
    for (const Ref<AudioSource>& source : sources)
        source->SetEnabled(enabled);
}

planeTypes TypeOf(const Ref<GameObject>& object) {
    return Required(object->GetComponent<Plane>()).currentType;
}

}  // namespace

void LevelCompleteFailManager::Awake() {
    instance = this;
}

// Clears the pointer only while it still names this object, so a manager that woke later and took
// over instance is not wiped out by the old one's destruction.
void LevelCompleteFailManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

// Reads the stored level, so it gives the flown level's reward only until NextLevel moves the
// selection on. An index outside the table makes at() throw.
int LevelCompleteFailManager::LevelReward() const {
    return levelCompleteRewards.at(Prefs::GetInt(PrefKeys::LevelSelected));
}

GameObject& LevelCompleteFailManager::SelectedPlane() const {
    return *GameManager::instance->player.at(Prefs::GetInt(PrefKeys::PlaneSelected));
}

void LevelCompleteFailManager::LevelComplete() {
    if (levelEnded) return;  // one level end per flight: a failure shown first stands
    levelEnded = true;
    const int reward = LevelReward();
    levelCompleteCurrentRewardText->text = std::to_string(reward);
    // The reward is paid here, as the panel is filled; the levelEnded guard above keeps a second
    // call from paying it again.
    levelCompleteTotalRewardText->text = std::to_string(Coins::Pay(reward));
    levelCompletePanel->SetActive(true);
    BannersInsteadOfMediumRectangle(BannerOrder::RightThenLeft);
    // Only completing the highest unlocked level opens another: with 4 unlocked, finishing level 4
    // stores 5, while replaying level 2 changes nothing. At kLast the stored value stays, so it
    // never passes the last level.
    const int unlocked = Prefs::GetInt(PrefKeys::LevelLocked);
    if (unlocked == Prefs::GetInt(PrefKeys::LevelSelected) && unlocked < LevelRange::kLast)
        Prefs::SetInt(PrefKeys::LevelLocked, unlocked + 1);
    StartCoroutine(StopLevelCompleteSoundLater());
    if (AdsManager::instance)
        AdsManager::instance->LogEventInGame("LevelProgression", "LevelCompleted", LevelNoText());
}

Routine LevelCompleteFailManager::StopLevelCompleteSoundLater() {
    co_await WaitForSeconds(3);
    // Looked up after the wait, since the sound manager may have gone in those three seconds.
    if (SoundManager::instance) SoundManager::instance->StopHelpSound();
}

// Only asks for the video; the coins come from DoubleRewardForAdsManager.
void LevelCompleteFailManager::DoubleRewardForLevelComplete() {
    if (!AdsManager::instance) return;
    AdsManager::instance->FetchAndCheckRewardedAd("2xReward", 0);
    SoundManager::Click();
}

// Expects LevelComplete to have paid the reward once already and pays the same amount again. With
// a reward of 500, the level's text goes from 500 to 1000 while this call pays only the second
// 500.
void LevelCompleteFailManager::DoubleRewardForAdsManager() {
    const int reward = LevelReward();
    levelCompleteCurrentRewardText->text = std::to_string(Coins::Add(reward, reward));
    levelCompleteTotalRewardText->text = std::to_string(Coins::Pay(reward));
    if (PopUpManager::instance) PopUpManager::instance->Reward2x();
    rewardButton->SetActive(false);  // the doubling is offered once per level end
}

// Rebuilds both lists from the scene on each call, so planes that appeared since the last one are
// included. GameManager's Enemy list is emptied and reused to hold the tagged objects, the
// "Player" ones among them. A selected plane that also carries one of the tags is switched twice
// to the same state, which changes nothing.
void LevelCompleteFailManager::CollectPlaneSources(bool enabled, bool includeSelectedPlane) {
    sourceArray.clear();
    esource.clear();
    std::vector<Ref<GameObject>>& tagged = GameManager::instance->Enemy;
    tagged.clear();
    for (const char* tag : {"PlaneAI", "Player", "AI_Jet"})
        for (GameObject* object : FindGameObjectsWithTag(tag))
            tagged.push_back(object);
    for (const Ref<GameObject>& object : tagged)
        for (AudioSource* source : object->GetComponents<AudioSource>())
            esource.push_back(source);
    SwitchSources(esource, enabled);
    if (!includeSelectedPlane) return;
    for (AudioSource* source : SelectedPlane().GetComponents<AudioSource>())
        sourceArray.push_back(source);
    SwitchSources(sourceArray, enabled);
}

void LevelCompleteFailManager::StopSoundWhenPause() {
    CollectPlaneSources(false, true);
    if (MusicManager::instance) MusicManager::instance->PlayMainMenuSound();
}

void LevelCompleteFailManager::StopSoundWhenComplete() {
    CollectPlaneSources(false, true);
    if (SoundManager::instance) SoundManager::instance->PlayLevelCompleteSound();
}

void LevelCompleteFailManager::PlaySoundWhenResume() {
    CollectPlaneSources(true, true);
    if (MusicManager::instance) MusicManager::instance->PlayMainGameSound();
}

void LevelCompleteFailManager::PauseGame() {
    // The end of a level is not paused: its cut-scene, panels and ads run on.
    if (GameManager* game = GameManager::instance.get(); game && game->LevelHasEnded()) return;
    SoundManager::Click();
    if (!paused) timeScaleAfterPause = Time::timeScale;  // a second press keeps the first one's
    paused = true;
    Time::timeScale = 0.0f;
    StartCoroutine(ShowPauseAfterAd());
}

Routine LevelCompleteFailManager::ShowPauseAfterAd() {
    PauseForAdGO->SetActive(true);
    // Lets the frame with the cover finish before the ad is asked for.
    co_await EndOfFrame();
    ShowInterstitial(AdLocation::Pause, &LevelCompleteFailManager::AfterAdPause);
}

// The pause panel is raised only here, so time is already stopped and the cover is up before the
// menu appears. The plane sounds also run on until this point.
void LevelCompleteFailManager::AfterAdPause() {
    PauseForAdGO->SetActive(false);
    pausePanel->SetActive(true);
    StopSoundWhenPause();
    if (AdsManager::instance) AdsManager::instance->ShowMREC();
}

void LevelCompleteFailManager::ShowInterstitial(AdLocation where,
                                                void (LevelCompleteFailManager::*afterAd)()) {
    InterstitialBreak::Show(this, where, kBehindCoverAd, afterAd);
}

// The medium rectangle is hidden before the side banners are shown. The order decides only which
// banner is asked for first; both are requested either way.
void LevelCompleteFailManager::BannersInsteadOfMediumRectangle(BannerOrder order) {
    AdsManager* ads = AdsManager::instance.get();
    if (!ads) return;
    ads->HideMREC();
    if (order == BannerOrder::RightThenLeft) {
        ads->ShowRightBanner();
        ads->ShowLeftBanner();
    } else {
        ads->ShowLeftBanner();
        ads->ShowRightBanner();
    }
}

void LevelCompleteFailManager::ResumeGame() {
    SoundManager::Click();
    BannersInsteadOfMediumRectangle(BannerOrder::LeftThenRight);
    pausePanel->SetActive(false);
    // The saved scale counts only while paused, so the flag is read before it is cleared. A resume
    // without a pause sets normal speed.
    Time::timeScale = paused ? timeScaleAfterPause : 1.0f;
    paused = false;
    PlaySoundWhenResume();
}

// During a pause only the scale to be restored changes, so the game stays frozen. Paused at 1.0, a
// call with 0.3 leaves the time scale at 0, and ResumeGame then sets 0.3.
void LevelCompleteFailManager::SetFlightTimeScale(float scale) {
    LevelCompleteFailManager* manager = instance.get();
    if (manager && manager->paused)
        manager->timeScaleAfterPause = scale;
    else
        Time::timeScale = scale;
}

// isLevelCompleted is read once, before the wait. isLevelFailed is set only by LevelFail, so
// during these four seconds a pending failure does not yet count as the level's end.
Routine LevelCompleteFailManager::LevelFailWait() {
    if (GameManager::instance->isLevelCompleted) co_return;
    Ref<LevelCompleteFailManager> self(this);
    co_await WaitForSeconds(4);
    // Started before the end cut-scene began, the failure stands even if it has begun meanwhile.
    GameManager::instance->HidePlayer();
    self->LevelFail();
}

void LevelCompleteFailManager::LevelFail() {
    if (levelEnded) return;  // one level end per flight: a completion shown first stands
    // Both flags are set before the quiet step, so the failure holds even when the panel cannot be
    // built completely.
    levelEnded = true;
    if (GameManager::instance) GameManager::instance->isLevelFailed = true;
    // The fail panel is best effort: the first missing piece ends it quietly.
    RunQuietStep("LevelCompleteFailManager", [&] {
        // TakeBackFail leaves this flag set, so a second failure after a rewind shows the panel
        // without another ad.
        if (!failAdAsked) {
            failAdAsked = true;
            StartCoroutine(ShowLevelFailAd());
        }
        if (failRewindButton) {
            const GameManager* game = GameManager::instance.get();
            // Asked anew at each failure, because the answer depends on a passed checkpoint and on
            // the rewind still being unused. The video marker appears once the stored free rewind
            // is gone.
            failRewindButton->SetActive(game && game->CanRewindFromFail());
            if (GameObject* video = failRewindButton->FindChild("VideoMarker"))
                video->SetActive(Prefs::GetInt(PrefKeys::HasRewinded) != 0);
        }
        if (GameManager::instance) CollectPlaneSources(false, false);
        // A failure pays nothing, so the stored cash is shown as it is.
        levelFailTotalRewardText->text = std::to_string(Prefs::GetInt(PrefKeys::Cash));
        levelFailPanel->SetActive(true);
        BannersInsteadOfMediumRectangle(BannerOrder::LeftThenRight);
        if (SoundManager::instance) SoundManager::instance->PlayLevelFailSound();
        if (AdsManager::instance)
            AdsManager::instance->LogEventInGame("LevelProgression", "LevelFail", LevelNoText());
    });
}

// Clearing levelEnded lets the continued flight complete or fail again. The test cannot tell a
// failure from a completion, so the caller must know that the level failed. GameManager's
// isLevelFailed is not cleared here.
void LevelCompleteFailManager::TakeBackFail() {
    if (!levelEnded) return;
    levelEnded = false;
    levelFailPanel->SetActive(false);
    if (failRewindButton) failRewindButton->SetActive(false);
    // The fail ad's cover may still be up when the rewind comes.
    if (GameManager::instance) GameManager::instance->LoadingPanel->SetActive(false);
    PlaySoundWhenResume();
}

Routine LevelCompleteFailManager::ShowLevelFailAd() {
    GameManager::instance->LoadingPanel->SetActive(true);
    co_await EndOfFrame();
    ShowInterstitial(AdLocation::LevelFailed, &LevelCompleteFailManager::AfterAdLevelFail);
}

void LevelCompleteFailManager::AfterAdLevelFail() {
    GameManager::instance->LoadingPanel->SetActive(false);
}

void LevelCompleteFailManager::NextLevel() {
    StartCoroutine(ShowLoadingForNextLevel());
    SoundManager::Click();
    const int level = Prefs::GetInt(PrefKeys::LevelSelected);
    // Stored before CheckLockPlane, which reads it to find the level to check: level 3 becomes 4,
    // and kLast wraps round to 0.
    Prefs::SetInt(PrefKeys::LevelSelected, level < LevelRange::kLast ? level + 1 : 0);
    CheckLockPlane();
}

// When CheckLockPlane loads no scene, the loading panel comes down after three seconds and
// uncovers the alert or the complete panel.
Routine LevelCompleteFailManager::ShowLoadingForNextLevel() {
    Ref<GameObject> loadingPanel = Required(FindObjectOfType<SpawnItemsManager>()).loadingPanel;
    loadingPanel->SetActive(true);
    co_await WaitForSeconds(3);
    loadingPanel->SetActive(false);
    if (AdsManager::instance) AdsManager::instance->HideMREC();
}

// The type a level asks for is on the level object's own Plane component; Normal accepts whichever
// plane is selected. Otherwise the selected plane is tried first, then the owned ones, and last a
// plane to try out by video.
void LevelCompleteFailManager::CheckLockPlane() {
    GameManager& game = *GameManager::instance;
    const planeTypes required = TypeOf(game.levels.at(Prefs::GetInt(PrefKeys::LevelSelected)));
    if (required == planeTypes::Normal ||
        required == TypeOf(game.player.at(Prefs::GetInt(PrefKeys::PlaneSelected)))) {
        Runtime::Current().LoadScene("MainGame");
        return;
    }
    // Only bought planes count: a plane tried in the menu is not owned.
    const int planeCount = static_cast<int>(game.player.size());
    bool chosenNow = false;  // this scan's choice: an alert shown by an earlier press doesn't count
    // The scan does not stop at a match, so the last owned plane of the type wins: with matches at
    // 2 and 5, plane 5 is stored.
    for (int i = 0; i < planeCount; ++i) {
        if (TypeOf(game.player[i]) == required && Prefs::GetInt(PrefKeys::PlaneUnlocked(i)) == 1) {
            Prefs::SetInt(PrefKeys::PlaneSelected, i);
            isPlaneSelected = true;
            chosenNow = true;
        }
    }
    if (chosenNow) {
        Runtime::Current().LoadScene("MainGame");
        return;
    }
    // Reached only when no owned plane fits. This scan stops at its first match, and j is captured
    // by value so the button asks for that very plane.
    for (int j = 0; j < planeCount; ++j) {
        if (TypeOf(game.player[j]) == required && Prefs::GetInt(PrefKeys::PlaneUnlocked(j)) == 0) {
            alertPanel->SetActive(true);
            isPlaneSelected = true;
            Ref<LevelCompleteFailManager> self(this);
            Required(alertPanelRewardButton->GetComponent<Button>()).onClick.AddListener([self, j] {
                self->TryPlaneOnReward(j);
            });
            return;
        }
    }
    // No plane of that type at all: the complete panel stays.
}

void LevelCompleteFailManager::TryPlaneOnReward(int i) {
    if (AdsManager::instance) AdsManager::instance->FetchAndCheckRewardedAd("LevelCompleteTrial", i);
}

// Selects the plane without marking it unlocked, so the scan for owned planes still passes over
// it.
void LevelCompleteFailManager::StartPlaneTrialPeriod(int i) {
    Prefs::SetInt(PrefKeys::PlaneSelected, i);
    Runtime::Current().LoadScene("MainGame");
}

void LevelCompleteFailManager::GotoHomeToUnlockPlane() {
    Home();
}

// Leaves the stored level and plane alone, so the scene comes up again with the same selection.
void LevelCompleteFailManager::ReplayLevel() {
    SoundManager::Click();
    BannersInsteadOfMediumRectangle(BannerOrder::LeftThenRight);
    Runtime::Current().LoadScene("MainGame");
}

void LevelCompleteFailManager::Home() {
    SoundManager::Click();
    BannersInsteadOfMediumRectangle(BannerOrder::RightThenLeft);
    Runtime::Current().LoadScene("Garage");
}

void LevelCompleteFailManager::MoreGames() {
    SoundManager::Click();
    if (AdsManager::instance) AdsManager::instance->MoreGames();
}

void LevelCompleteFailManager::StarSound() {
    if (SoundManager::instance) SoundManager::instance->PlayStarSound();
}

// sourceArray and esource are declared too, but CollectPlaneSources empties them before each use.
void LevelCompleteFailManager::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("levelCompletePanel", levelCompletePanel);
    refs.Add("levelFailPanel", levelFailPanel);
    refs.Add("rewardButton", rewardButton);
    refs.Add("levelCompleteTotalRewardText", levelCompleteTotalRewardText);
    refs.Add("levelCompleteCurrentRewardText", levelCompleteCurrentRewardText);
    refs.Add("levelFailTotalRewardText", levelFailTotalRewardText);
    refs.Add("pausePanel", pausePanel);
    refs.Add("sourceArray", sourceArray);
    refs.Add("esource", esource);
    refs.Add("alertPanel", alertPanel);
    refs.Add("alertPanelRewardButton", alertPanelRewardButton);
    refs.Add("PauseForAdGO", PauseForAdGO);
    refs.Add("failRewindButton", failRewindButton);
}
