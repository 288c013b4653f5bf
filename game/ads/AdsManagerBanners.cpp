/*
 * Keeps the two banners, the medium rectangle and the app-open ad in step with what the ad network
 * reports. A request clears the slot's allowedToLoad while the load runs; the answer then either
 * marks the slot loaded or frees it again, in some cases with a retry. The app-open ad adds a
 * player's wait on top: ShowAppOpenAd opens it, ShowingAppOpenAd hides the banners and puts the ad
 * up, and AppOpenEnded restores them and frees the slot. Event handlers first check that their ad
 * is still the one the manager holds, so late events from a replaced or finished ad are dropped.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/AppOpenAd.h"
#include "engine/services/BannerView.h"
#include "engine/services/Services.h"
#include "game/ads/AdsManager.h"

// Banners (top-left, top-right), the medium rectangle (bottom-left) and the app-open ad. The game's
// wish to show each (the showing flags) is kept apart from its load state, so a show asked for before
// the ad has loaded takes effect when it loads.

// ---------------------------------------------------------------- banners

void AdsManager::RequestLeftBanner() {
    RequestBanner(true);
}

void AdsManager::RequestRightBanner() {
    RequestBanner(false);
}

AdSlotKind AdsManager::BannerKind(bool left) {
    return left ? AdSlotKind::LeftBanner : AdSlotKind::RightBanner;
}

// Serves both sides, choosing slot, view and showing flag by the argument. A slot that is already
// loaded, or whose load is still unanswered, is refused here, so repeated calls do not stack up
// views.
void AdsManager::RequestBanner(bool left) {
    AdSlot& slot = Slot(BannerKind(left));
    if (!isAdNetworkInitialized || !slot.show || !slot.allowedToLoad || slot.loaded) {
        Debug(left ? "ADSMANAGER: LEFT BANNER IS NOT ALLOWED TO LOAD."
                   : "ADSMANAGER: RIGHT BANNER IS NOT ALLOWED TO LOAD.");
        return;
    }
    // A reference to the member itself, so the assignment below replaces the view the manager
    // holds and not a local copy.
    std::shared_ptr<BannerView>& view = left ? leftBannerView : rightBannerView;
    if (view) view->Destroy();
    view = Services::Ads().CreateBannerView(slot.unitId, AdSize::Banner(),
                                            left ? AdPosition::TopLeft : AdPosition::TopRight);
    // Like the SDK's, a new view shows its ad as soon as it loads; until the game asks, it stays hidden.
    if (!(left ? isLeftBannerShowing : isRightBannerShowing)) view->Hide();
    view->LoadAd();
    // Stays false until a failed load sets it back, which keeps a second request out while this
    // one is unanswered.
    slot.allowedToLoad = false;
    // Must come after the new view is stored, because the handlers are attached to whatever view
    // the member holds at that moment.
    ListenToBannerEvents(left);
    Debug(left ? "Left Banner Ad Load Request Sent" : "Right Banner Ad Load Request Sent");
}

void AdsManager::ListenToBannerEvents(bool left) {
    std::shared_ptr<BannerView> view = left ? leftBannerView : rightBannerView;
    Ref<AdsManager> self = this;
    // The handlers live inside the view, so a shared pointer captured in them would make the view
    // own itself and never be freed.
    std::weak_ptr<BannerView> weak = view;
    // True while the manager exists and still holds the very view that raised the event. Without
    // the comparison, a late failure from a replaced view would destroy its successor.
    auto current = [self, weak, left] {
        return self && !weak.expired() &&
               (left ? self->leftBannerView : self->rightBannerView) == weak.lock();
    };
    view->OnBannerAdLoaded.Add([self, left, current] {
        if (!current()) return;
        AdsManager& m = *self;
        AdSlot& slot = m.Slot(BannerKind(left));
        slot.allowedToLoad = false;
        slot.loaded = true;
        m.Debug(left ? "ADSMANAGER: Left Banner Ad Loaded" : "ADSMANAGER: Right Banner Ad Loaded");
        auto& v = left ? m.leftBannerView : m.rightBannerView;
        // The wish is read when the ad arrives, not when it was requested, so a show or hide made
        // during the load decides the outcome.
        if (left ? m.isLeftBannerShowing : m.isRightBannerShowing)
            v->Show();
        else
            v->Hide();
    });
    view->OnBannerAdLoadFailed.Add([self, left, current](const AdError& error) {
        if (!current()) return;
        AdsManager& m = *self;
        m.Debug(std::string(left ? "LEFT" : "RIGHT") + " BANNER FAILED TO LOAD: " + error.message);
        auto& v = left ? m.leftBannerView : m.rightBannerView;
        // The member is emptied before Destroy, so an event raised while the view goes down no
        // longer counts as current; the local pointer keeps the view alive until the handler is
        // done with it.
        auto dead = std::move(v);
        v.reset();
        if (dead) dead->Destroy();
        AdSlot& slot = m.Slot(BannerKind(left));
        // Freed before any retry is arranged, since RequestBanner refuses a slot that may not
        // load.
        slot.allowedToLoad = true;
        slot.loaded = false;
        // Code 1, logged as no fill, arranges no retry from here. The slot is free again, though,
        // so a later request can still go out.
        if (error.code == 1) {
            if (left)
                Log::Info("ADSMANAGER", "LEFT BANNER NO FILL ERROR");
            else
                m.Debug("RIGHT BANNER NO FILL ERROR");
            return;
        }
        m.RetryFailedLoad(BannerKind(left), "ADSMANAGER: BANNER RETRIES ARE EXHAUSTED",
                          "ADSMANAGER: BANNER RETRY IS NOT ALLOWED");
    });
    view->OnAdClicked.Add([self, left, current] {
        if (!current()) return;
        self->Debug(left ? "Left Banner Ad Clicked" : "Right Banner Ad Clicked");
        self->ClickCount_for_Ad();
    });
}

// Records the wish even when nothing is loaded, but sends no request itself, unlike ShowMREC. The
// load handler shows the banner once it arrives.
void AdsManager::ShowLeftBanner() {
    if (isLeftBannerLoaded && leftBannerView) leftBannerView->Show();
    isLeftBannerShowing = true;
}

void AdsManager::ShowRightBanner() {
    if (isRightBannerLoaded && rightBannerView) rightBannerView->Show();
    isRightBannerShowing = true;
}

void AdsManager::HideLeftBanner() {
    // Hides the view whether or not its ad has loaded; clearing the flag below then keeps a load
    // that finishes later from showing it.
    if (leftBannerView) leftBannerView->Hide();
    isLeftBannerShowing = false;
}

void AdsManager::HideRightBanner() {
    if (rightBannerView) rightBannerView->Hide();
    isRightBannerShowing = false;
}

// ---------------------------------------------------------------- medium rectangle

void AdsManager::RequestMREC() {
    AdSlot& slot = Slot(AdSlotKind::Mrec);
    if (!isAdNetworkInitialized || !slot.show || !slot.allowedToLoad || slot.loaded) {
        Debug("ADSMANAGER:           MREC IS NOT ALLOWED TO LOAD BECAUSE OF FOLLOWING REASONS: network " +
              std::to_string(isAdNetworkInitialized) + ", switch " + std::to_string(slot.show) +
              ", allowed " + std::to_string(slot.allowedToLoad) + ", loaded " + std::to_string(slot.loaded));
        return;
    }
    if (bannerMREC) {
        Debug("ADSMANAGER:           DESTROYING MREC VIEW COMPONENT BECAUSE IT IS NOT EMPTY");
        bannerMREC->Destroy();
        bannerMREC.reset();
    }
    Debug("ADSMANAGER:               REQUESTING MREC AD");
    // Leaving here keeps allowedToLoad true, so a request made after the unit id is stored can
    // still succeed.
    if (slot.unitId.empty()) {
        Log::Error("ADSMANAGER", "ADSMANAGER: MREC ID IS NOT SET");
        return;
    }
    bannerMREC =
        Services::Ads().CreateBannerView(slot.unitId, AdSize::MediumRectangle(), AdPosition::BottomLeft);
    if (!isMrecShowing) bannerMREC->Hide();
    bannerMREC->LoadAd();
    ListenToAdEventsmrec();
    slot.allowedToLoad = false;
}

void AdsManager::ListenToAdEventsmrec() {
    Ref<AdsManager> self = this;
    // Weak for the same reason as in the banner handlers: the view stores these closures and must
    // not own itself through them.
    std::weak_ptr<BannerView> weak = bannerMREC;
    auto current = [self, weak] { return self && !weak.expired() && self->bannerMREC == weak.lock(); };
    bannerMREC->OnBannerAdLoaded.Add([self, current] {
        if (!current()) return;
        self->Slot(AdSlotKind::Mrec).allowedToLoad = false;
        self->isMrecLoaded = true;
        if (self->bannerMREC) {
            if (self->isMrecShowing)
                self->bannerMREC->Show();
            else
                self->HideMREC();
        }
    });
    bannerMREC->OnBannerAdLoadFailed.Add([self, current](const AdError& error) {
        if (!current()) return;
        AdsManager& m = *self;
        auto dead = std::move(m.bannerMREC);
        m.bannerMREC.reset();
        if (dead) dead->Destroy();
        m.Slot(AdSlotKind::Mrec).allowedToLoad = true;
        m.isMrecLoaded = false;
        if (error.code == 1) {
            m.Debug("NO FILL ERROR");
            return;
        }
        m.RetryFailedLoad(AdSlotKind::Mrec, "ADSMANAGER: MREC RETRIES ARE EXHAUSTED",
                          "ADSMANAGER: MREC RETRY IS NOT ALLOWED");
    });
    bannerMREC->OnAdClicked.Add([self, current] {
        if (!current()) return;
        self->ClickCount_for_Ad();
        self->Debug("ADSMANAGER:           MREC CLICKED");
    });
}

void AdsManager::ShowMREC() {
    // Set before the request, because RequestMREC hides a new view while this flag is false. If a
    // load is already under way the request is refused, and the flag alone makes the load handler
    // show the ad.
    isMrecShowing = true;
    if (isMrecLoaded) {
        if (bannerMREC) bannerMREC->Show();
    } else {
        RequestMREC();
        Debug("ADSMANAGER:           MREC AD REQUEST SENT");
    }
}

void AdsManager::HideMREC() {
    // This clears the game's wish as well as the view, so a caller that means to bring the
    // rectangle back must remember that it was showing, as ShowingAppOpenAd does.
    isMrecShowing = false;
    if (bannerMREC) {
        bannerMREC->Hide();
        Debug("ADSMANAGER:           MREC HIDDEN");
    }
}

// ---------------------------------------------------------------- app-open

void AdsManager::OnAppStateChanged(AppState state) {
    Debug(std::string("App State changed to : ") + AppStateName(state));
    // Returning to the foreground is the one state change that tries to show an ad; others are
    // just logged.
    if (state == AppState::Foreground) ShowAppOpenAd();
}

void AdsManager::ShowAppOpenAd() {
    // The same rule as every full-screen ad: none before the ad network has started, which it does only
    // with the player's consent and outside the click block.
    if (!allowToShowAppOpen || isLowEndDevice || !isAdNetworkInitialized) {
        Debug("ADSMANAGER:           APP OPEN AD IS NOT ALLOWED TO SHOW");
        return;
    }
    if (!CheckNetworkAvailablity()) {
        Debug("ADSMANGER:            APPOPENAD IS NOT ALLOWED TO SHOW");
        return;
    }
    // Marks that the player is waiting. OnAppOpenLoaded reads it to tell an ad wanted now from one
    // loaded in advance.
    showingAppOpenAd = true;
    if (LoadingAdPanel) LoadingAdPanel->SetActive(true);
    if (isAppOpenAdLoaded) {
        StartCoroutine(ShowingAppOpenAd());
        if (IsRemoteConfigInitialized) CrashLog("ShowAppOpenAd: showing the loaded app-open ad");
    } else {
        Debug("ADSMANGER:            REQUEST SENT FOR APP OPEN AD");
        // If an earlier load is still unanswered this is refused, yet the wait still works: that
        // load's answer finds showingAppOpenAd set and shows the ad.
        RequestAppOpenAd();
    }
    // This wait's own limit: an earlier wait's must not cut it short.
    CancelInvoke("StopShowingAppOpenAd");
    // Ends the wait if no ad has gone up by then. An ad that loads after 4 s is shown and cancels
    // this; one that loads after 8 s finds the wait over and is kept for a later chance.
    Invoke([this] { StopShowingAppOpenAd(); }, 6.0f, "StopShowingAppOpenAd");
}

void AdsManager::RequestAppOpenAd() {
    AdSlot& slot = Slot(AdSlotKind::AppOpen);
    if (!slot.allowedToLoad || slot.loaded || isLowEndDevice || !isAdNetworkInitialized) {
        Debug("ADSMANAGER:        APPOPENAD IS NOT ALLOWED TO LOAD");
        return;
    }
    // The panel goes up just for a waiting player; a load made in advance, such as the one after a
    // close, leaves the screen alone.
    if (showingAppOpenAd && LoadingAdPanel) LoadingAdPanel->SetActive(true);
    // Cleared before the load starts, so an answer that frees the slot cannot be overwritten
    // afterwards.
    slot.allowedToLoad = false;
    Debug("ADSMANAGER:                  LOADING APPOPEN AD");
    Ref<AdsManager> self = this;
    Services::Ads().LoadAppOpen(slot.unitId, [self](auto ad, auto error) {
        if (self) self->OnAppOpenLoaded(std::move(ad), std::move(error));
    });
}

void AdsManager::OnAppOpenLoaded(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error) {
    if (!ad || error) {
        Debug("ADSMANAGER:               APP OPEN AD FAILED TO LOAD");
        if (LoadingAdPanel) LoadingAdPanel->SetActive(false);
        isAppOpenAdLoaded = false;
        // Has to precede RetryFailedLoad, as RequestAppOpenAd turns away a slot that is not
        // allowed to load.
        Slot(AdSlotKind::AppOpen).allowedToLoad = true;
        // The notice is for a player who was waiting; a failed load in advance passes without one.
        // The flag is therefore tested before it is cleared below.
        if (showingAppOpenAd) {
            StartCoroutine(NoAdHidePanel());
            CancelInvoke("StopShowingAppOpenAd");  // the wait is answered
        }
        showingAppOpenAd = false;
        RetryFailedLoad(
            AdSlotKind::AppOpen,
            "ADSMANAGER:            App Open Ad  RETRY DELAY IS EXHAUSTED NOW REQUEST WILL NOT BE SENT",
            "ADSMANAGER:        APP OPEN AD IS NOT ALLOWED TO SEND REQUEST ON FAIL");
        return;
    }
    appOpenAd = ad;
    RegisterEventHandlers(ad);
    // From here the ad is held until AppOpenEnded: allowedToLoad stays false and loaded stays
    // true, so no second ad is requested over it.
    isAppOpenAdLoaded = true;
    Debug("ADSMANAGER AppOpenAd-Loaded");
    if (showingAppOpenAd) {
        StartCoroutine(ShowingAppOpenAd());
        if (IsRemoteConfigInitialized)
            CrashLog("RequestAppOpenAd: the app-open ad loaded while the player waits");
    }
}

void AdsManager::StopShowingAppOpenAd() {
    // Nothing to end when the wait was already answered. The load itself is not cancelled, only
    // the player's wait for it.
    if (!showingAppOpenAd) return;
    showingAppOpenAd = false;
    StartCoroutine(NoAdHidePanel());
    Debug("AD REQUEST IS ANSWERED AFTER 6 SECONDS NOW THE AD WILL NOT SHOW");
}

Routine AdsManager::ShowingAppOpenAd() {
    // The short pause, in real time, lets ShowAppOpenAd finish arming its six-second limit, so the
    // cancel further down finds it.
    co_await WaitForSecondsRealtime(0.01);
    if (isLeftBannerShowing) {
        // Remembers that the banner was up before its showing flag is cleared; AppOpenEnded
        // restores from this mark. With the flag cleared, a banner that finishes loading behind
        // the ad stays hidden.
        leftbannerHiddenForAppOpenAd = true;
        if (leftBannerView) leftBannerView->Hide();
        isLeftBannerShowing = false;
        Debug("ADSMANAGER:      HIDING LEFT BANNER AD FOR APPOPEN AD");
    }
    if (isRightBannerShowing) {
        rightbannerHiddenForAppOpenAd = true;
        if (rightBannerView) rightBannerView->Hide();
        isRightBannerShowing = false;
        Debug("ADSMANAGER:      HIDING RIGHT BANNER AD FOR APPOPEN AD");
    }
    if (isMrecShowing) {
        mrecHiddenForAppOpenAd = true;
        HideMREC();
    }
    if (appOpenAd) {
        if (appOpenAd->CanShowAd()) {
            // Shown: the wait for it is over.
            CancelInvoke("StopShowingAppOpenAd");
            // Recorded before Show, so that if the ad fails at once, FullScreenEnded still comes
            // after the start it ends.
            FullScreenShown(FullScreenKind::AppOpen);
            appOpenAd->Show();
        } else {
            CrashLog("ERROR: APPOPEN AD REFERENCE WAS FOUND, BUT CAN SHOW AD RETURNED FALSE");
        }
    } else if (IsRemoteConfigInitialized) {
        CrashLog("ERROR: APPOPEN AD REFERENCE IS NOT GIVEN");
    }
}

void AdsManager::RegisterEventHandlers(const std::shared_ptr<AppOpenAd>& ad) {
    Ref<AdsManager> self = this;
    std::weak_ptr<AppOpenAd> weak = ad;
    auto current = [self, weak] { return self && !weak.expired() && self->appOpenAd == weak.lock(); };
    ad->OnAdClicked.Add([self, current] {
        if (!current()) return;
        self->ClickCount_for_Ad();
        self->Debug("ADSMANAGER:    APP OPEN AD CLICKED");
    });
    // Closing and failing to show share one ending. It empties appOpenAd, so a second event from
    // the same ad is no longer current and does nothing.
    ad->OnAdFullScreenContentClosed.Add([self, current] {
        if (current()) self->AppOpenEnded(true);
    });
    ad->OnAdFullScreenContentFailed.Add([self, current](const AdError&) {
        if (current()) self->AppOpenEnded(false);
    });
}

void AdsManager::AppOpenEnded(bool closed) {
    Debug(closed ? "ADSMANAGER:    APP OPEN AD IS CLOSED" : "ADSMANAGER:    APP OPEN AD IS FALIED TO SHOW");
    FullScreenEnded();
    if (LoadingAdPanel) LoadingAdPanel->SetActive(false);
    // Cleared before the request at the end, so the next ad loads quietly and is stored instead of
    // being shown straight away.
    showingAppOpenAd = false;
    isAppOpenAdLoaded = false;
    Slot(AdSlotKind::AppOpen).allowedToLoad = true;
    // A banner comes back only if it was hidden for this ad and its remote switch is still on, so
    // one the game had hidden itself stays hidden.
    if (Slot(AdSlotKind::LeftBanner).show && leftbannerHiddenForAppOpenAd) {
        leftbannerHiddenForAppOpenAd = false;
        ShowLeftBanner();
    }
    if (Slot(AdSlotKind::RightBanner).show && rightbannerHiddenForAppOpenAd) {
        rightbannerHiddenForAppOpenAd = false;
        ShowRightBanner();
    }
    if (show_mrec_ad && mrecHiddenForAppOpenAd) {
        mrecHiddenForAppOpenAd = false;
        ShowMREC();
    }
    StartCoroutine(PermitToShowAppOpen());
    // Taken out of the member before Destroy, and before the new request, so neither a late event
    // nor the next ad meets the old one.
    auto ad = std::move(appOpenAd);
    appOpenAd.reset();
    if (ad) ad->Destroy();
    // Only a proper close asks for the next ad here; a failure to show does not. The slot was
    // freed above, otherwise the request would be refused.
    if (closed && Slot(AdSlotKind::AppOpen).retryOnClose) RequestAppOpenAd();
}

// Shows an ad that is already loaded and otherwise does nothing: it opens no wait, sends no
// request and sets no time limit. It also does not look at allowToShowAppOpen, unlike the path
// from the foreground event.
void AdsManager::showAppopenAdAfterInterClose() {
    if (isLowEndDevice) {
        Debug("ADSMANAGER:           APP OPEN AD IS NOT ALLOWED TO SHOW");
        return;
    }
    if (!CheckNetworkAvailablity()) {
        Debug("ADSMANGER:            APPOPENAD IS NOT ALLOWED TO SHOW");
        return;
    }
    if (isAppOpenAdLoaded) {
        StartCoroutine(ShowingAppOpenAd());
        if (IsRemoteConfigInitialized) CrashLog("showAppopenAdAfterInterClose: showing the app-open ad");
    }
}
