#include "game/ads/InterstitialBreak.h"

#include "game/ads/AdsManager.h"

void InterstitialBreak::Show(AdLocation where, Wait wait, std::function<void()> then) {
    if (AdsManager* ads = AdsManager::instance.get()) {
        ads->LoadAndShowInterstitial(wait.hasCustomLoading, where, wait.loadingTime, std::move(then),
                                     kWaitTime);
        return;
    }
    // No advertising at all: the flow goes straight on, or a cover would stay up.
    then();
}
