/*
 * Runs the rating panel from opening to closing. OpenRateus starts the star animator, hides the
 * rate and close buttons and exchanges the side banners for the MREC; StarSelected stops the
 * animator, lights the stars and brings the buttons back. RateUs closes through CloseRateUsDirect
 * before it calls the ads manager, while CloseRateUs waits for an interstitial break and finishes
 * in CloseRateDelayAfterBuffer. Both endings restore the banners.
 */
#include "game/menu/Rating.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/effects/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AdsManager.h"
#include "game/ads/InterstitialBreak.h"
#include "game/foundation/SoundManager.h"

namespace {

constexpr InterstitialBreak::Wait kRateCloseAd{.hasCustomLoading = false, .loadingTime = 4.0f};

}  // namespace

void Rating::Awake() {
    instance = this;
}

void Rating::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void Rating::Light(int star, const std::string& sprite) {
    // Indexes outside the list are ignored, which lets callers use fixed star numbers with a
    // shorter list.
    if (star < 0 || star >= static_cast<int>(Stars.size())) return;
    Stars[static_cast<size_t>(star)]->GetComponent<UiImage>()->sprite = sprite;
}

void Rating::OpenRateus() {
    SoundManager::Click();
    rateUsButton->SetActive(false);
    CloseButton->SetActive(false);
    // Only stars 2 to 4 are emptied, because both ways of closing light stars 0 and 1 again. A
    // reopened panel therefore starts with two lit stars.
    for (int star = 2; star <= 4; ++star)
        Light(star, Empty);
    StarAnimator->SetEnabled(true);
    rateUs->SetActive(true);
    if (!AdsManager::instance) return;
    AdsManager::instance->HideLeftBanner();
    AdsManager::instance->HideRightBanner();
    AdsManager::instance->ShowMREC();
}

void Rating::StarSelected(int i) {
    Tweens::Restart(rateUsButton.get());
    StarAnimator->SetEnabled(false);
    // All stars are emptied first so that a lower rating can replace a higher one. The index
    // counts from 0: tapping 4 and then 2 leaves stars 0, 1 and 2 lit, a rating of three.
    DisableAllStars();
    for (int star = 0; star <= i; ++star)
        Light(star, filled);
    rateUsButton->SetActive(true);
    CloseButton->SetActive(true);
    SoundManager::Click();
}

void Rating::DisableAllStars() {
    for (int star = 0; star < static_cast<int>(Stars.size()); ++star)
        Light(star, Empty);
    for (int star = 2; star <= 4 && star < static_cast<int>(Stars.size()); ++star)
        if (GameObject* child = Stars[static_cast<size_t>(star)]->GetChild(0)) child->SetActive(false);
}

void Rating::RateUs() {
    SoundManager::Click();
    CloseRateUsDirect();
    if (AdsManager::instance) AdsManager::instance->RateUs();
}

void Rating::CloseRateUs() {
    SoundManager::Click();
    StarAnimator->SetEnabled(true);
    Light(0, filled);
    Light(1, filled);
    // The panel and the MREC stay until the break is over; the continuation removes them.
    InterstitialBreak::Show(this, AdLocation::RateUsCloses, kRateCloseAd, &Rating::CloseRateDelayAfterBuffer);
}

void Rating::CloseRateDelayAfterBuffer() {
    rateUs->SetActive(false);
    if (!AdsManager::instance) return;
    AdsManager::instance->ShowLeftBanner();
    AdsManager::instance->ShowRightBanner();
    AdsManager::instance->HideMREC();
}

// Closes at once, with no interstitial, so RateUs can use it on the way to the store page.
void Rating::CloseRateUsDirect() {
    SoundManager::Click();
    if (AdsManager::instance) AdsManager::instance->HideMREC();
    StarAnimator->SetEnabled(true);
    Light(0, filled);
    Light(1, filled);
    if (AdsManager::instance) {
        AdsManager::instance->ShowLeftBanner();
        AdsManager::instance->ShowRightBanner();
    }
    rateUs->SetActive(false);
}

void Rating::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("rateUs", rateUs);
    refs.Add("Stars", Stars);
    refs.Add("rateUsButton", rateUsButton);
    refs.Add("CloseButton", CloseButton);
}
