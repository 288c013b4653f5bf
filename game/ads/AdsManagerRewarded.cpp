/*
 * Takes a rewarded video from the player's request to the payout. FetchAndCheckRewardedAd records
 * the reward and starts either the show or a load; a load answered while showingRewarded is still
 * set leads on to the show. A 6 second timer ends an unanswered attempt with the no-ad notice.
 * Payment hangs on the reward callback alone, while the close and failure handlers release the ad,
 * reset the flags and open the slot for loading again.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/RewardedAd.h"
#include "engine/services/Services.h"
#include "game/ads/AdsManager.h"

// Rewarded videos: requested the first time the player asks for one, shown when loaded within the
// attempt's limit, and paid through the component of the reward kind on the frame after it is earned.

void AdsManager::FetchAndCheckRewardedAd(const std::string& rewardID, int rewardint) {
    sName = rewardID;
    temp = rewardint;
    if (CheckNetworkAvailablity() && isAdNetworkInitialized) {
        if (fullScreenOnScreen_ == FullScreenKind::Rewarded) return;  // the video asked for is playing
        showingRewarded = true;
        isInsideRewardedFetchAndCheck = true;
        if (LoadingAdPanel) LoadingAdPanel->SetActive(true);
        if (isRewardedAdLoaded)
            StartCoroutine(ShowRewardedAd());
        else
            RequestRewardedAd();
        // Cancelling by the same name first restarts the 6 seconds on a repeated request;
        // otherwise the older timer would cut the new attempt short.
        CancelInvoke("StopShowingRewardedAd");
        Invoke([this] { StopShowingRewardedAd(); }, 6.0f, "StopShowingRewardedAd");
        return;
    }
    Debug(
        "ADSMANAGER:           **REWARDED FETCH AND CHECK FUNCTIONALITY**: REWARDED AD IS NOT INITIALIZED ");
    StartCoroutine(NoAdHidePanel());
    StartCoroutine(PermitToShowAppOpen());
}

// Does nothing while a load is under way or an ad is held. A second tap during a load needs no
// request of its own: the answer finds showingRewarded set and starts the show.
void AdsManager::RequestRewardedAd() {
    AdSlot& slot = Slot(AdSlotKind::Rewarded);
    if (!slot.allowedToLoad || !CheckNetworkAvailablity() || !isAdNetworkInitialized || rewardedAd) return;
    WithdrawAppOpenPermission();
    slot.allowedToLoad = false;
    slot.loaded = false;
    Debug("ADSMANAGER:            LOADING REWARD AD");
    Ref<AdsManager> self = this;
    Services::Ads().LoadRewarded(slot.unitId, [self](auto ad, auto error) {
        if (self) self->OnRewardedLoaded(std::move(ad), std::move(error));
    });
}

void AdsManager::OnRewardedLoaded(std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
    AdSlot& slot = Slot(AdSlotKind::Rewarded);
    if (!ad || error) {
        Debug("ADSMANAGER:           REWARDED AD FAILED TO LOAD: " +
              (error ? error->message : std::string()));
        slot.allowedToLoad = true;
        if (isInsideRewardedFetchAndCheck) {
            StartCoroutine(NoAdHidePanel());
            isInsideRewardedFetchAndCheck = false;
        }
        RetryFailedLoad(AdSlotKind::Rewarded,
                        "ADSMANAGER:          REWARDED RETRY DELAY IS EXHAUSTED NOW REQUEST WILL NOT BE SENT",
                        "ADSMANAGER:       REWARDED AD IS NOT ALLOWED TO SEND REQUEST ON FAIL");
        // Clears showingRewarded, so an ad from a later retry does not start by itself. The notice
        // is not started twice, because isInsideRewardedFetchAndCheck was already lowered above.
        StopShowingRewardedAd();
        return;
    }
    slot.allowedToLoad = false;
    slot.loaded = true;
    rewardedAd = ad;
    RegisterEventHandlers(ad);
    Debug("Rewarded Ad Loaded");
    if (showingRewarded) StartCoroutine(ShowRewardedAd());
}

Routine AdsManager::ShowRewardedAd() {
    if (LoadingAdPanel) LoadingAdPanel->SetActive(true);
    co_await WaitForSecondsRealtime(0.7);
    WithdrawAppOpenPermission();
    // Checked again after the wait: the ad may be gone, or another run of this routine may have
    // started it already.
    if (!rewardedAd || fullScreenOnScreen_ == FullScreenKind::Rewarded) co_return;
    const uint64_t showId = ++rewardedShowId_;
    Ref<AdsManager> self = this;
    FullScreenShown(FullScreenKind::Rewarded);
    // The attempt is answered: its time limit must not put the no-ad notice up under the playing video.
    CancelInvoke("StopShowingRewardedAd");
    isInsideRewardedFetchAndCheck = false;
    rewardedAd->Show([self, showId](const AdReward&) {
        // May come off the main thread: the game is paid on the main thread at the next frame, once per
        // shown video.
        Services::Ads().RunOnMainThread([self, showId] {
            // Each show has its own number, so the first callback pays and a repeat is dropped:
            // for show 3 the paid number becomes 3, and the next callback finds 3 >= 3. A late
            // callback of show 2 is then refused as well.
            if (!self || self->rewardedPaidShowId_ >= showId) return;
            self->rewardedPaidShowId_ = showId;
            self->Debug("ADSMANAGER:            FUNCTION CALLED AFTER REWARDED IS COMPLETE");
            self->GetReward();
        });
    });
}

void AdsManager::StopShowingRewardedAd() {
    showingRewarded = false;
    if (isInsideRewardedFetchAndCheck) {
        StartCoroutine(NoAdHidePanel());
        Debug("ADSMANAGER:           THE REWARDED AD REQUEST WAS NOT ANSWERED IN TIME");
        isInsideRewardedFetchAndCheck = false;
    }
}

void AdsManager::RegisterEventHandlers(const std::shared_ptr<RewardedAd>& ad) {
    Ref<AdsManager> self = this;
    std::weak_ptr<RewardedAd> weak = ad;
    auto current = [self, weak] { return self && !weak.expired() && self->rewardedAd == weak.lock(); };
    ad->OnAdClicked.Add([self, current] {
        if (!current()) return;
        self->ClickCount_for_Ad();
        self->Debug("ADSMANAGER:            Rewarded Ad Clicked");
    });
    ad->OnAdFullScreenContentClosed.Add([self, current] {
        if (current()) self->RewardedClosed();
    });
    ad->OnAdFullScreenContentFailed.Add([self, current](const AdError&) {
        if (current()) self->RewardedFailedToShow();
    });
}

// Leaves sName and temp alone, because the payout is queued for a later frame and may run after
// the close.
void AdsManager::RewardedClosed() {
    Debug("Rewarded Ad Closed");
    FullScreenEnded();
    CancelInvoke("StopShowingRewardedAd");
    auto ad = std::move(rewardedAd);
    rewardedAd.reset();
    if (ad) ad->Destroy();
    if (LoadingAdPanel) LoadingAdPanel->SetActive(false);
    Slot(AdSlotKind::Rewarded).allowedToLoad = true;
    isRewardedAdLoaded = false;
    showingRewarded = false;
    isInsideRewardedFetchAndCheck = false;
    // Has to follow the resets above: a held ad or a lowered allowedToLoad would stop the request,
    // and with showingRewarded still set the fresh ad would play as soon as it loaded.
    if (Slot(AdSlotKind::Rewarded).retryOnClose) RequestRewardedAd();
    StartCoroutine(PermitToShowAppOpen());
}

// Puts up the no-ad notice and, unlike a close, sends no new request.
void AdsManager::RewardedFailedToShow() {
    FullScreenEnded();
    CancelInvoke("StopShowingRewardedAd");
    auto ad = std::move(rewardedAd);
    rewardedAd.reset();
    if (ad) ad->Destroy();
    isInsideRewardedFetchAndCheck = false;
    if (LoadingAdPanel) LoadingAdPanel->SetActive(false);
    StartCoroutine(NoAdHidePanel());
    StartCoroutine(PermitToShowAppOpen());
    Slot(AdSlotKind::Rewarded).allowedToLoad = true;
    isRewardedAdLoaded = false;
    showingRewarded = false;
    Debug("Rewarded Ad Failed To Show");
}

void AdsManager::GetReward() {
    // The kind is compared as exact text; a kind without a payer, or whose component is gone, pays nothing.
    auto payer = rewardPayers.find(sName);
    // The amount passed on is the one FetchAndCheckRewardedAd stored together with the kind.
    if (payer != rewardPayers.end() && payer->second) payer->second(temp);
}
