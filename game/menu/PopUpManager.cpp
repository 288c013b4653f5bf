/*
 * Fills and shows one shared notice panel, and plays a separate banner for achievements. Each
 * notice method picks its text and passes it to ShowMessage, which also chooses the close button.
 * BackFromPopUp closes at once, while BackFromPopUp2 goes through an interstitial break and ends
 * in AdterAdDailyReward; both ways set the time scale back to 1. Other classes reach the notices
 * through the static instance, held from Awake to OnDestroy.
 */
#include "game/menu/PopUpManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/ads/InterstitialBreak.h"
#include "game/foundation/SoundManager.h"

namespace {

constexpr InterstitialBreak::Wait kPopUpCloseAd{.hasCustomLoading = false, .loadingTime = 4.0f};

}  // namespace

void PopUpManager::Awake() {
    // The pop-ups of an unloaded scene no longer count: their Ref reads as empty.
    if (!instance) instance = this;
}

void PopUpManager::Start() {
    CloseButtonDailyReward->SetActive(false);
    CloseButtonSimple->SetActive(true);
}

void PopUpManager::OnDestroy() {
    // Only the registered object clears the instance, so destroying a second one leaves the first
    // in place.
    if (instance.get() == this) instance.reset();
}

// One panel for every notice: a notice shown over another replaces its texts and its close button.
void PopUpManager::ShowMessage(const std::string& text, bool withInterstitialClose) {
    heading->text = congratulationText;
    message->text = text;
    popUpPanel->SetActive(true);
    // Both buttons are set in either case, since the previous notice may have left the other one
    // showing.
    if (withInterstitialClose) {
        CloseButtonSimple->SetActive(false);
        CloseButtonDailyReward->SetActive(true);
    } else {
        CloseButtonDailyReward->SetActive(false);
        CloseButtonSimple->SetActive(true);
    }
}

void PopUpManager::Reward2x() {
    ShowMessage(doubledText, false);
}

void PopUpManager::UnlockPlane() {
    ShowMessage(unlockedText, false);
}

void PopUpManager::TryThisPlane() {
    ShowMessage(trialText, false);
}

void PopUpManager::ClaimPlaneReward() {
    ShowMessage(planeRewardText, false);
}

void PopUpManager::ClaimReward(int amount) {
    // Works on a copy, so the stored text keeps its slot for the next reward. An amount of 50 puts
    // "50" in place of "{amount}"; a text without the slot is shown as it is.
    std::string text = coinsRewardText;
    const std::string slot = "{amount}";
    if (size_t at = text.find(slot); at != std::string::npos)
        text.replace(at, slot.size(), std::to_string(amount));
    ShowMessage(text, true);
}

void PopUpManager::RewindReward() {
    // The flight stays frozen until the notice is closed.
    Time::timeScale = 0.0f;
    ShowMessage(rewindText, false);
}

void PopUpManager::BackFromPopUp() {
    SoundManager::Click();
    popUpPanel->SetActive(false);
    // Set for every notice, though only RewindReward stops the time; without it the flight would
    // stay frozen after that notice.
    Time::timeScale = 1.0f;
}

void PopUpManager::BackFromPopUp2() {
    SoundManager::Click();
    // The panel stays up during the break and is closed by the continuation.
    InterstitialBreak::Show(this, AdLocation::BackFromDailyRewardPopUp, kPopUpCloseAd,
                            &PopUpManager::AdterAdDailyReward);
}

void PopUpManager::AdterAdDailyReward() {
    popUpPanel->SetActive(false);
    Time::timeScale = 1.0f;
}

void PopUpManager::NewAchievementUnlocked() {
    StartCoroutine(PlayAchievementPopUpAnim());
}

Routine PopUpManager::PlayAchievementPopUpAnim() {
    achievementUnlocked->SetActive(true);
    Tweens::Restart(achievementUnlocked.get(), "movedown");
    // The banner stays for two seconds counted from the start of "movedown", then "moveup" gets
    // one second before the object is hidden, three seconds in all.
    co_await WaitForSeconds(2);
    Tweens::Restart(achievementUnlocked.get(), "moveup");
    co_await WaitForSeconds(1);
    achievementUnlocked->SetActive(false);
}

void PopUpManager::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("heading", heading);
    refs.Add("message", message);
    refs.Add("popUpPanel", popUpPanel);
    refs.Add("CloseButtonSimple", CloseButtonSimple);
    refs.Add("CloseButtonDailyReward", CloseButtonDailyReward);
    refs.Add("achievementUnlocked", achievementUnlocked);
}
