/*
 * Carries an interstitial attempt from a place's request to the caller's next step.
 * LoadAndShowInterstitial raises the in-progress flag and starts a coroutine that filters the
 * place, asks a slot for an ad and looks at both slots until the loading time is over. The step
 * then runs straight away through callCallbackFunctions, or is armed in callbackForLaterUse to run
 * when the ad closes or fails to show. Load answers and ad events come back by slot number, and
 * each slot's allowedToLoad flag decides whether a new request may go out.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/InterstitialAd.h"
#include "engine/services/Services.h"
#include "game/ads/AdsManager.h"
#include "game/ads/OnceCallback.h"

// Interstitials: two slots (slot 2 takes over for the run when slot 1 fails to load), the remote allow
// list of the fourteen ad locations, and the timed call that gives an ad a bounded loading time.

void AdsManager::LoadAndShowInterstitial(bool hasCustomLoading, int noOfLocation, float loadingTime,
                                         std::function<void()> callBack, float waitTime) {
    // Wrapped before the guard, so a dropped call and a real one end through the same kind of
    // run-once holder. EndStuckInterstitialCall and the coroutine can then both try to end a call,
    // and the second Run does nothing.
    auto call = std::make_shared<OnceCallback>(std::move(callBack));
    if (interstitialLoadingAndShowingCalled) {
        Debug("ADSMANAGER:           BOOL IS NOT FALSE AGAIN");
        // No second ad. Another place's flow (a pause during the level end's ad) still goes on, as it
        // would without a network; the same place asking again (a second tap) is already under way.
        if (noOfLocation != interstitialCallLocation_)
            StartCoroutine(DroppedInterstitialCall(call, waitTime));
        return;
    }
    Debug("INSIDE SHOW AND LOAD INTERSTITIAL");
    interstitialLoadingAndShowingCalled = true;
    interstitialCall_ = call;
    interstitialCallLocation_ = noOfLocation;
    interstitialCallStartedAt_ = Time::unscaledTime;
    StartCoroutine(
        LoadingAndShowingInterstitial(hasCustomLoading, noOfLocation, loadingTime, call, waitTime));
}

// Leaves the in-progress flag and interstitialCall_ alone, because they belong to the attempt that
// is still running.
Routine AdsManager::DroppedInterstitialCall(std::shared_ptr<OnceCallback> callBack, float waitTime) {
    co_await WaitForSecondsRealtime(waitTime);
    callBack->Run();
}

// Ends an attempt now. The flag and the held call are cleared before the step runs, because the
// step may itself ask for another interstitial; cleared afterwards, they would block that request
// or wipe its state.
void AdsManager::callCallbackFunctions(std::function<void()> callback) {
    interstitialLoadingAndShowingCalled = false;
    interstitialCall_.reset();
    if (callback) {
        Debug("ADSMANAGER:            INTERSTITIAL CALLBACK FUNCTION IS CALLED");
        callback();
    }
}

// Ends the loading part but leaves the step for the ad's end. Only a non-empty callback raises
// canCallCallback, and from here on the step is kept in callbackForLaterUse instead of
// interstitialCall_.
void AdsManager::callCallbackFunctionRegistered(std::function<void()> callback) {
    interstitialLoadingAndShowingCalled = false;
    interstitialCall_.reset();
    callbackForLaterUse = nullptr;
    if (callback) {
        canCallCallback = true;
        callbackForLaterUse = std::move(callback);
    }
}

void AdsManager::EndStuckInterstitialCall() {
    Log::Warning("ADSMANAGER", "an interstitial call lost its sequence; its flow goes on without an ad");
    // This copy keeps the holder alive past the reset below. If the lost sequence wakes later, its
    // own try at running the step has no effect.
    auto call = interstitialCall_;
    interstitialLoadingAndShowingCalled = false;
    interstitialCall_.reset();
    if (LoadingAdPanel && fullScreenOnScreen_ == FullScreenKind::None) LoadingAdPanel->SetActive(false);
    if (call) call->Run();
}

Routine AdsManager::LoadingAndShowingInterstitial(bool hasCustomLoading, int noOfLocation, float loadingTime,
                                                  std::shared_ptr<OnceCallback> callBack, float waitTime) {
    const std::function<void()> run = callBack->AsFunction(callBack);
    bool adShown = false;
    if (!isTesting) {
        if (!noOfAdLocations) {
            DLW("ADSMANAGER:           the ad location list is missing (remote values not loaded yet)");
        } else if (noOfLocation < 1 || noOfLocation > static_cast<int>(noOfAdLocations->size())) {
            DLW("DEV ISSUE:- LOCATION NOT DEFINED PROPERLY. PLEASE CHECK YOUR IMPLEMENTATION");
            CrashLog("DEV ISSUE:- ARRAY OUT OF BOUNDS ERROR WHILE CALLING INTERSTITIAL");
            // No ad at a place the list does not know; the caller's flow goes on.
            callCallbackFunctions(run);
            co_return;
        } else if ((*noOfAdLocations)[static_cast<size_t>(noOfLocation - 1)] == "0") {
            // Locations count from 1 and the list from 0, so location 3 reads index 2. Only the
            // exact text "0" blocks a place; any other text lets it through.
            Debug("not allowed to show interstitial at location: " + std::to_string(noOfLocation));
            callCallbackFunctions(run);
            co_return;
        } else if (TooSoonForInterstitial()) {
            // Too close to the last ad break: the place goes on as if it had no ad.
            Debug("no interstitial at location " + std::to_string(noOfLocation) + ": the last ad was " +
                  std::to_string(static_cast<int>(Time::unscaledTime - lastFullScreenBreakAt_)) + " s ago");
            callCallbackFunctions(run);
            co_return;
        }
    }
    Debug("Showing Interstitial at Location: " + std::to_string(noOfLocation));
    co_await WaitForSecondsRealtime(waitTime);

    if (!CheckNetworkAvailablity() || !isAdNetworkInitialized) {
        Debug("**SHOW INTERSTITIAL FUNCTION**: RUNNING NO AD FUNCTIONALITY");
        callCallbackFunctions(run);
        co_return;
    }
    // The loading time covers everything from the 1.5 second wait to the final check. With 4 the
    // waits are 1.5 + 1.25 + 1.25, where 1.25 is 4 * 0.5 - 0.75; a request for 10 is cut to 6 and
    // waits 1.5 + 2.25 + 2.25.
    if (loadingTime > 6) {
        loadingTime = 6;
        Debug("LOADING TIME SET TO 6 BECAUSE THE LOADING TIME IS GREATER THAN 6");
    } else if (loadingTime <= 0) {
        loadingTime = 4;
        Debug("LOADING TIME SET TO 4 BECAUSE THE LOADING TIME IS LESS THAN OR EQUAL TO 0");
    }
    if (!hasCustomLoading && LoadingAdPanel) LoadingAdPanel->SetActive(true);
    WithdrawAppOpenPermission();
    // One slot at most is asked here. The answer arrives separately through OnInterstitialLoaded,
    // so the code below only looks at the held pointers.
    if (isInterstitial1IsExhuasted) {
        if (Slot(AdSlotKind::Interstitial2).allowedToLoad && !interstitial2) RequestInterstitial2();
    } else if (Slot(AdSlotKind::Interstitial1).allowedToLoad && !interstitial1) {
        RequestInterstitial1();
    }
    co_await WaitForSecondsRealtime(1.5);

    // The first and second quarter of the loading time look for a loaded ad the same way.
    for (int quarter = 0; quarter < 2; ++quarter) {
        // The adShown test is needed because a slot keeps holding its ad while it plays; without
        // it the second pass would show again.
        if ((interstitial1 || interstitial2) && !adShown) {
            ShowInterstitial();
            adShown = true;
            if (!hasCustomLoading) {
                // Arming after ShowInterstitial is still in time: its routine waits 0.01 seconds
                // before it shows the ad, so no close event can come first.
                callCallbackFunctionRegistered(run);
                co_return;
            }
            // With the caller's own loading screen the step runs at the end of the loading time,
            // so InterstitialClosed must find nothing armed. The loop goes on only to use up the
            // remaining time.
            canCallCallback = false;
        }
        co_await WaitForSecondsRealtime(loadingTime * 0.5 - 0.75);
    }

    if (adShown) {
        callCallbackFunctions(run);
        Debug("AdsManager: Custom Loading Complete Now we are calling the call backs");
    } else if (interstitial1 || interstitial2) {
        // Ready only now: with the game's own loading screen the flow goes on at once; otherwise when
        // the ad ends.
        ShowInterstitial();
        if (hasCustomLoading)
            callCallbackFunctions(run);
        else
            callCallbackFunctionRegistered(run);
    } else {
        Debug("ADSMANAGER:           **SHOW INTERSTITIAL FUNCTION**: NO AD IS FOUND BETTER TRY NEXT TIME");
        lastFullScreenBreakAt_ = Time::unscaledTime;  // the wait held the player as long as an ad would
        // The panel is hidden after the step has run, so it still covers the screen while the step
        // does its work.
        callCallbackFunctions(run);
        if (!hasCustomLoading && LoadingAdPanel) LoadingAdPanel->SetActive(false);
    }
}

void AdsManager::ShowInterstitial() {
    Debug("ADSMANAGER:               Show Interstitial Is Called");
    if (LoadingAdPanel) LoadingAdPanel->SetActive(true);
    StartCoroutine(ShowInterstitialRoutine());
}

Routine AdsManager::ShowInterstitialRoutine() {
    co_await WaitForSecondsRealtime(0.01);
    WithdrawAppOpenPermission();
    // Slot 1 goes first, and slot 2 steps in when slot 1 is empty or its ad can no longer show.
    // The state is recorded before Show, so an event from the ad finds the screen already marked
    // as taken.
    if (interstitial1 && interstitial1->CanShowAd()) {
        FullScreenShown(FullScreenKind::Interstitial1);
        interstitial1->Show();
    } else if (interstitial2 && interstitial2->CanShowAd()) {
        FullScreenShown(FullScreenKind::Interstitial2);
        interstitial2->Show();
    } else if (interstitial1 || interstitial2) {
        // A held ad that can no longer show (expired, spent): it ends as a failed show, so the cover
        // comes down and the armed callback runs.
        InterstitialFailedToShow(interstitial1 ? 1 : 2);
    } else {
        // The ad went away between the check and the show.
        if (LoadingAdPanel) LoadingAdPanel->SetActive(false);
        // Without an ad there is no close event, so an armed step has to run here or the caller's
        // flow would stop.
        if (canCallCallback) {
            canCallCallback = false;
            auto callback = std::move(callbackForLaterUse);
            callbackForLaterUse = nullptr;
            if (callback) callback();
        }
    }
}

// Any number other than 1 means slot 2, here and in HeldInterstitial.
AdSlotKind AdsManager::InterstitialKind(int slot) {
    return slot == 1 ? AdSlotKind::Interstitial1 : AdSlotKind::Interstitial2;
}

std::shared_ptr<InterstitialAd>& AdsManager::HeldInterstitial(int slot) {
    return slot == 1 ? interstitial1 : interstitial2;
}

void AdsManager::RequestInterstitialSlot(int slot) {
    AdSlot& state = Slot(InterstitialKind(slot));
    const bool held = HeldInterstitial(slot) != nullptr;
    if (isAdNetworkInitialized && state.show && state.allowedToLoad && !held) {
        // Lowered before the call, so it marks a request as under way and a second one is refused.
        // It goes up again when the ad closes or fails to show, or when slot 2 fails to load.
        state.allowedToLoad = false;
        Ref<AdsManager> self = this;
        Services::Ads().LoadInterstitial(state.unitId, [self, slot](auto ad, auto error) {
            if (self) self->OnInterstitialLoaded(slot, std::move(ad), std::move(error));
        });
        return;
    }
    Debug("ADSMANAGER:           INTERSTITIAL IS NOT ALLOWED TO LOAD BECAUSE OF FOLLOWING REASONS: network " +
          std::to_string(isAdNetworkInitialized) + ", switch " + std::to_string(state.show) + ", allowed " +
          std::to_string(state.allowedToLoad) + ", held " + std::to_string(held));
}

void AdsManager::OnInterstitialLoaded(int slot, std::shared_ptr<InterstitialAd> ad,
                                      std::optional<AdError> error) {
    AdSlot& state = Slot(InterstitialKind(slot));
    if (ad && !error) {
        Debug("ADSMANAGER:           INTERSTITIAL IS LOADED");
        state.allowedToLoad = false;
        state.loaded = true;
        HeldInterstitial(slot) = ad;
        RegisterInterstitialEventHandlers(slot, ad);
        return;
    }
    Debug("ADSMANAGER:           Interstitial " + std::to_string(slot) + " Ad Fail To Load");
    state.loaded = false;
    if (slot == 1) {
        // Slot 1 is not asked for again in this run: slot 2 takes over.
        Slot(AdSlotKind::Interstitial2).allowedToLoad = true;
        // Slot 1's own allowedToLoad stays down after this failure, so RequestInterstitialSlot
        // refuses it from now on; this flag turns later attempts to slot 2.
        isInterstitial1IsExhuasted = true;
        RequestInterstitial2();
        return;
    }
    state.allowedToLoad = true;
    RetryFailedLoad(
        AdSlotKind::Interstitial2,
        "ADSMANAGER:          INTERSTITIAL 2 RETRY DELAY IS EXHAUSTED NOW REQUEST WILL NOT BE SENT",
        "ADSMANAGER:       INTERSTITIAL 2 AD IS NOT ALLOWED TO SEND REQUEST ON FAIL");
}

void AdsManager::RegisterInterstitialEventHandlers(int slot, const std::shared_ptr<InterstitialAd>& ad) {
    Ref<AdsManager> self = this;
    // Weak, because the handlers are stored in the ad's own events, where a strong pointer would
    // keep the ad alive.
    std::weak_ptr<InterstitialAd> weak = ad;
    // Events of an ad the slot no longer holds (ended by the watchdog) are ignored.
    auto current = [self, slot, weak] {
        return self && !weak.expired() && self->HeldInterstitial(slot) == weak.lock();
    };
    ad->OnAdClicked.Add([self, slot, current] {
        if (!current()) return;
        self->ClickCount_for_Ad();
        self->Debug("ADSMANAGER:           INTERSTITIAL " + std::to_string(slot) + " CLICKED");
    });
    ad->OnAdFullScreenContentClosed.Add([self, slot, current] {
        if (current()) self->InterstitialClosed(slot);
    });
    ad->OnAdFullScreenContentFailed.Add([self, slot, current](const AdError&) {
        if (current()) self->InterstitialFailedToShow(slot);
    });
}

void AdsManager::InterstitialClosed(int slot) {
    FullScreenEnded();
    std::shared_ptr<InterstitialAd>& held = HeldInterstitial(slot);
    // The slot is emptied before Destroy and before the step runs. Later events of this ad then
    // fail the holder check, and the new request further down is not refused for an ad still held.
    auto ad = std::move(held);
    held.reset();
    if (ad) ad->Destroy();
    if (canCallCallback) {
        // Disarmed and moved out before the call, so the step runs once and a callback it arms is
        // not wiped afterwards. The explicit nullptr is needed because a moved-from std::function
        // is left in an unspecified state.
        canCallCallback = false;
        auto callback = std::move(callbackForLaterUse);
        callbackForLaterUse = nullptr;
        if (callback) {
            callback();
        } else if (isDebugging) {
            Debug("ADSMANAGER:           no callback was armed for the closed interstitial");
            if (slot == 2)
                CrashLog("DEV LOGS: CAN'T FOUND CALLBACK EVEN THOUGH WE ASSIGNED IT IN INTERSTITIAL 2");
            else if (IsRemoteConfigInitialized)
                CrashLog("DEV LOGS: CAN'T FOUND CALLBACK EVEN THOUGH WE ASSIGNED IT INTERSTITIAl 1");
        }
    }
    if (LoadingAdPanel) LoadingAdPanel->SetActive(false);
    StartCoroutine(PermitToShowAppOpen());
    AdSlot& state = Slot(InterstitialKind(slot));
    state.allowedToLoad = true;
    state.loaded = false;
    if (state.retryOnClose) RequestInterstitialSlot(slot);
    if (show_appopen_after_ad) showAppopenAdAfterInterClose();
}

// Ends like a close, with the ad destroyed and the armed step run, but sends no new request. The
// slot is left empty and allowed to load, so the next attempt that picks it can ask again.
void AdsManager::InterstitialFailedToShow(int slot) {
    FullScreenEnded();
    std::shared_ptr<InterstitialAd>& held = HeldInterstitial(slot);
    auto ad = std::move(held);
    held.reset();
    if (ad) ad->Destroy();
    if (canCallCallback) {
        canCallCallback = false;
        auto callback = std::move(callbackForLaterUse);
        callbackForLaterUse = nullptr;
        if (callback) callback();
    }
    if (LoadingAdPanel) LoadingAdPanel->SetActive(false);
    StartCoroutine(PermitToShowAppOpen());
    Debug("ADSMANAGER:               Interstitial Ad Show To failed");
    AdSlot& state = Slot(InterstitialKind(slot));
    state.loaded = false;
    state.allowedToLoad = true;
}
