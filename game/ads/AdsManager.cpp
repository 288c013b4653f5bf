/*
 * Brings up the ad services, feeds the ad slots with remote values and requests, and ends ads that
 * never finish. Start begins a chain of callbacks: dependency check, remote configuration,
 * consent, then the ad network, whose ready report schedules the first requests. Remote values
 * arrive through Prefs: UpdatedRemoteKeys copies them into fields, while ReadyToRequest looks at
 * the stored copies. A slot whose values are missing asks again after growing waits. Shared flags
 * keep consent and the network from being started twice, and Update ends ads and calls that
 * overstay.
 */
#include "game/ads/AdsManager.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneRefs.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceClock.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "game/ads/GDPRScript.h"
#include "game/ads/OnceCallback.h"
#include "game/ads/RemoteConfigManager.h"
#include "game/ads/RemoteKey.h"

namespace {

// Only the exact text "false" switches off; an empty value, "False" or "0" reads as on.
bool SwitchFromStore(const std::string& key) {
    return Prefs::GetString(key) != "false";
}

// The name of each slot in the log lines of its wait for remote values.
constexpr const char* kWaitNames[kAdSlotCount] = {
    "LEFT BANNER", "RIGHT BANNER", "MREC", "INTERSTITIAL 1", "INTERSTITIAL 2", "REWARDED", "APP OPEN"};

// Empty parts keep their place, so a part's position still means something: "1__0" split at '_'
// gives "1", "" and "0".
std::vector<std::string> SplitKeepingEmpty(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    // getline yields nothing for empty text and drops an empty part after a final separator; this
    // puts it back, so "1_" gives two parts and "" gives one.
    if (text.empty() || text.back() == separator) parts.emplace_back();
    return parts;
}

// The character is taken as unsigned because std::isspace is undefined for negative values, which
// a plain char outside ASCII can have.
std::string WithoutSpaces(std::string text) {
    std::erase_if(text, [](unsigned char c) { return std::isspace(c); });
    return text;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void AdsManager::Awake() {
    // OnEnable, Start, OnDisable and OnDestroy repeat this comparison, so a duplicate manager
    // neither subscribes, starts the services nor clears the real instance.
    if (instance && instance.get() != this) {
        // One manager lives from the first scene on; a copy from a later scene removes itself.
        Destroy(gameObject());
        return;
    }
    instance = this;
    Debug("ADSMANAGER:           INSTANCE HAS BEEN GIVEN");
    DontDestroyOnLoad(gameObject());
    Application::SetSleepTimeout(Application::NeverSleep);
    current_device_model = Application::DeviceModel();
    // The click block is 24 of the unit that selectTimeFrame picks, where 0 means hours;
    // CheckTimeDifference reads both.
    time = 24;
    selectTimeFrame = 0;
    lastFullScreenBreakAt_ = Time::unscaledTime;  // a session opens on the game, not on an ad
}

void AdsManager::OnEnable() {
    if (instance.get() != this) return;
    // The callback can outlive this object, so it holds a Ref and tests it before use. The id
    // returned by Add is what OnDisable needs to unsubscribe.
    Ref<AdsManager> self = this;
    appStateListener_ = Services::Ads().AppStateChanged().Add([self](AppState state) {
        if (self) self->OnAppStateChanged(state);
    });
    // App-open ads stay forbidden until this sequence has waited its three seconds, so returning
    // to the app right after launch does not bring one up.
    StartCoroutine(PermitToShowAppOpen());
}

void AdsManager::Start() {
    if (instance.get() != this) return;
    // On a device under this memory limit InitializeAdNetwork leaves out the first app-open
    // request.
    if (Application::SystemMemorySizeMB() < 1100) isLowEndDevice = true;
    Debug("ADSMANAGER:           AD CLICK LIMIT: after too many ad clicks in one run,");
    Debug("ADSMANAGER:           no ads are requested for the next 24 hours");
    Debug("ADSMANAGER:           (the limit comes from the remote value maxClickCounterAllowed)");
    AnalyticsInitialize();
}

// Both checks use unscaled time, so a game paused behind an ad does not stop the watchdogs.
void AdsManager::Update() {
    // Watchdogs in real time: a full-screen ad whose close never comes, and an interstitial call whose
    // sequence was lost, are ended so the game never waits on them for ever.
    if (fullScreenOnScreen_ != FullScreenKind::None &&
        Time::unscaledTime - fullScreenShownAt_ > fullScreenAdTimeoutSeconds)
        EndFullScreenThatNeverClosed();
    // The longest call takes waitTime + 6.1 s; anything past a minute has lost its sequence.
    if (interstitialLoadingAndShowingCalled && Time::unscaledTime - interstitialCallStartedAt_ > 60.0)
        EndStuckInterstitialCall();
}

// Undoes OnEnable and releases an interstitial call still in progress, so that whoever waits for
// its callback gets it even though the sequence is gone.
void AdsManager::OnDisable() {
    if (instance.get() != this) return;
    if (appStateListener_) Services::Ads().AppStateChanged().Remove(appStateListener_);
    appStateListener_ = 0;
    // Hiding the manager's object ends its sequences; a call in progress must not stay busy for ever.
    if (interstitialLoadingAndShowingCalled) {
        // The local copy keeps the call alive past the reset. The busy flag and the member are
        // cleared first, so the callback finds the manager free when it runs.
        auto call = interstitialCall_;
        interstitialLoadingAndShowingCalled = false;
        interstitialCall_.reset();
        // Run at the next frame, unless the manager is being destroyed with everything else.
        Ref<AdsManager> self = this;
        // A call that has already run is not queued again.
        if (call && !call->ran())
            MainThreadQueue::Post([self, call] {
                if (self) call->Run();
            });
    }
}

void AdsManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void AdsManager::Debug(const std::string& line) const {
    if (isDebugging) Log::Debug("ADSMANAGER", line);
}

// Unlike Debug, this logs whether or not isDebugging is set.
void AdsManager::DLW(const std::string& msg) const {
    Log::Warning("ADSMANAGER", msg);
}

void AdsManager::CrashLog(const std::string& line) const {
    Services::CrashLog().Log(line);
}

// ---------------------------------------------------------------- start-up chain

void AdsManager::AnalyticsInitialize() {
    // Nothing is scheduled for later here; CheckNetworkAvailablity calls this method again once it
    // finds a connection.
    if (Application::InternetReachability() == NetworkReachability::NotReachable) {
        Debug("ADSMANAGER:           NO INTERNET: the ad services are not started");
        return;
    }
    Ref<AdsManager> self = this;
    Services::Analytics().CheckAndFixDependencies([self](DependencyStatus status) {
        if (!self) return;
        if (status != DependencyStatus::Available) {
            Log::Error("ADSMANAGER", std::string("Could not resolve all analytics dependencies: ") +
                                         DependencyStatusName(status));
            return;
        }
        Services::CrashLog().SetReportUncaughtExceptionsAsFatal(true);
        // This opens LogEventInGame, which drops events until now. It is set before the remote
        // configuration starts, so events logged from there on are sent.
        self->IsRemoteConfigInitialized = true;
        if (self->remoteConfig) self->remoteConfig->RemoteConfigInit();
    });
}

// When consent already allows ads the network starts at once. Otherwise consent is gathered, and
// consentSafe limits that to one time per run, however often this is called. Without a consent
// controller no ads start from here.
void AdsManager::InitializeAdsThroughRemoteConfig() {
    if (_consentController && _consentController->CanRequestAd()) {
        InitializeAdNetwork();
    } else if (!consentSafe) {
        consentSafe = true;
        InitializeAdConsent();
    }
}

void AdsManager::InitializeAdConsent() {
    if (!_consentController) return;
    Ref<AdsManager> self = this;
    _consentController->GatherConsent([self](std::optional<std::string> error) {
        if (!self) return;
        if (error)
            Log::Error("ADSMANAGER", "Failed to gather consent with error: " + *error);
        else
            // Not an error: kept out of the crash log's error lines.
            Log::Info("ADSMANAGER", std::string("The consent status is now ") +
                                        ConsentStatusName(Services::Consent().Status()));
        // Asked after an error as well: a failed gathering does not stop ads by itself, the
        // controller's answer decides.
        if (self->_consentController && self->_consentController->CanRequestAd()) self->InitializeAdNetwork();
    });
}

void AdsManager::InitializeAdNetwork() {
    // The click block is tested before isAdsInitialized is set, so a start refused by the block
    // can be tried again later in the same run.
    if (isAdsInitialized || !CheckTimeDifference()) return;
    // Set when the start is asked for, while isAdNetworkInitialized is set when the network
    // answers. A second call in between therefore cannot initialize it again.
    isAdsInitialized = true;
    if (isAdNetworkInitialized) return;
    Services::Ads().SetiOSAppPauseOnBackground(true);
    Ref<AdsManager> self = this;
    Services::Ads().Initialize([self](const std::vector<AdapterStatus>& adapters) {
        if (!self) return;
        for (const AdapterStatus& a : adapters)
            Log::Info(
                "ADSMANAGER",
                "Adapter: " + a.name + (a.state == AdapterState::Ready ? " is initialized." : " not ready."));
        // Must be set before the requests below run, since ReadyToRequest refuses every slot while
        // it is false.
        self->isAdNetworkInitialized = true;
        AdsManager* m = self.get();
        // The first requests are spread over 0.1 to 1.7 seconds instead of going out together. The
        // medium rectangle, second interstitial and rewarded video are not requested here.
        m->Invoke([m] { m->CheckAndRequestLeftBannerAd(); }, 0.1f);
        m->Invoke([m] { m->CheckAndRequestRigttBannerAd(); }, 0.5f);
        m->Invoke([m] { m->CheckAndRequestInterstitial1Ad(); }, 1.3f);
        if (!m->isLowEndDevice) m->Invoke([m] { m->CheckAndRequestAppOpenAd(); }, 1.7f);
        m->DLW("left banner request sent");
        m->DLW("right banner request sent");
        m->DLW("interstitial1 Ad request sent ");
    });
}

// ---------------------------------------------------------------- remote values

AdSlots AdsManager::InitialSlots() {
    AdSlots slots;
    slots[static_cast<size_t>(AdSlotKind::Mrec)].show = true;
    slots[static_cast<size_t>(AdSlotKind::Interstitial2)].allowedToLoad = false;
    return slots;
}

void AdsManager::UpdatedRemoteKeys() {
    for (const RemoteKey& entry : RemoteKeys::kTable)
        MirrorRemoteKey(entry);
    // Must follow the loop, which fills adLocations. Empty entries are kept so that each later one
    // still lines up with its AdLocation number.
    noOfAdLocations = SplitKeepingEmpty(adLocations, '_');
    if (isDebugging) {
        for (const char* key : RemoteConfigManager::MirroredKeys())
            Debug(std::string("ADSMANAGER:           ") + key + " = " + Prefs::GetString(key) + " / " +
                  std::to_string(Prefs::GetFloat(key)));
        Debug(
            "WE CANNOT SEND REQUEST OF INTERSTITIAL 1 ON FAIL IT WILL AUTOMATICALLY SEND REQUEST OF "
            "INTERSTITIAL 2 ON FAIL");
    }
}

// Works in two stages: roles that belong to the whole manager set one field and return, and the
// remaining roles are written to the slots named in the entry.
void AdsManager::MirrorRemoteKey(const RemoteKey& entry) {
    const char* key = entry.key;
    switch (entry.role) {
        case RemoteKeyRole::AppOpenAfterAd:
            show_appopen_after_ad = SwitchFromStore(key);
            return;
        case RemoteKeyRole::ClickLimit:
            maxClickCounterAllowed = Prefs::GetFloat(key);
            return;
        case RemoteKeyRole::AdLocations:
            adLocations = Prefs::GetString(key);
            return;
        case RemoteKeyRole::AdInterval:
            fullscreen_ad_min_interval = Prefs::GetFloat(key);
            return;
        case RemoteKeyRole::StoreName:
            store_name = Prefs::GetString(key);
            return;
        default:
            break;
    }
    for (size_t i = 0; i < kAdSlotCount; ++i) {
        // One key can serve several slots. With the bits of LeftBanner (1) and RightBanner (2)
        // set, entry.slots is 3 and the value is copied into both.
        if (!Holds(entry.slots, static_cast<AdSlotKind>(i))) continue;
        AdSlot& slot = slots_[i];
        switch (entry.role) {
            case RemoteKeyRole::UnitId:
                slot.unitId = Prefs::GetString(key);
                break;
            case RemoteKeyRole::RetryDelay:
                slot.retryDelay = Prefs::GetFloat(key);
                break;
            case RemoteKeyRole::RetriesAllowed:
                slot.retriesAllowed = Prefs::GetFloat(key);
                break;
            case RemoteKeyRole::RetryOnFail:
                slot.retryOnFail = SwitchFromStore(key);
                break;
            case RemoteKeyRole::RetryOnClose:
                slot.retryOnClose = SwitchFromStore(key);
                break;
            case RemoteKeyRole::Switch:
                slot.show = SwitchFromStore(key);
                break;
            default:
                break;
        }
    }
}

// ---------------------------------------------------------------- readiness and the wait for remote values

bool AdsManager::ReadyToRequest(AdSlotKind kind) const {
    if (!isAdNetworkInitialized) return false;
    // The stored copies are read, not the fields: a value never fetched is missing even if a field holds
    // one. A float of -1 is the default of a value not fetched yet.
    for (const RemoteKey& entry : RemoteKeys::kTable) {
        if (!Holds(entry.slots, kind)) continue;
        // A stored but empty text counts as missing too, so a slot with an empty unit id is not
        // ready.
        const bool missing = entry.kind == PrefsKind::Float ? Prefs::GetFloat(entry.key) == -1.0f
                                                            : Prefs::GetString(entry.key).empty();
        if (missing) return false;
    }
    // The switch comes from the mirrored field, so a change in the store counts only after
    // UpdatedRemoteKeys has run.
    return Slot(kind).show;
}

// Requests the slot's ad when it is ready, or else calls itself again after a longer wait. From
// the defaults the waits are 5, 14, 27, 44, 65 and 90 seconds; after these 245 seconds
// waitMultiplier is 6 and the request goes out even with values still missing.
void AdsManager::CheckAndRequest(AdSlotKind kind) {
    AdSlot& slot = Slot(kind);
    if (ReadyToRequest(kind) || slot.waitMultiplier > 5) {
        if (kind == AdSlotKind::AppOpen) {
            // Leaves without another try, so with this switch off no app-open ad is requested from
            // here.
            if (!show_appopen_after_ad) return;
            Debug("REQUESTING APP OPEN AD ON START BECAUSE WE NEED TO SHOW APPOPEN AD AFTER INTERSTITIAL");
        }
        Request(kind);
        return;
    }
    // Waiting goes on while the slot's switch has not been stored yet or is on. A switch stored as
    // off ends the wait.
    if (!Prefs::HasKey(RemoteKeys::KeyOf(RemoteKeyRole::Switch, KindBit(kind))) || slot.show) {
        slot.waitMultiplier += 1;
        // Both factors grow with each try: the multiplier by 1 before the wait is worked out,
        // waitRecall by 2 after it. The third wait is 3 * 9 = 27 seconds.
        const float wait = slot.waitRecall * static_cast<float>(slot.waitMultiplier);
        Invoke([this, kind] { CheckAndRequest(kind); }, wait);
        slot.waitRecall += 2;
        Debug(std::string("ADSMANAGER:           ") + kWaitNames[static_cast<size_t>(kind)] +
              " WAITS FOR THE REMOTE VALUES; next try in " + std::to_string(wait) + " s");
        return;
    }
    slot.waitMultiplier = 99;
}

// First requests from CheckAndRequest and repeats from RetryFailedLoad both pass through here, so
// a new slot kind needs its case in this switch.
void AdsManager::Request(AdSlotKind kind) {
    switch (kind) {
        case AdSlotKind::LeftBanner:
            RequestLeftBanner();
            break;
        case AdSlotKind::RightBanner:
            RequestRightBanner();
            break;
        case AdSlotKind::Mrec:
            RequestMREC();
            break;
        case AdSlotKind::Interstitial1:
            RequestInterstitial1();
            break;
        case AdSlotKind::Interstitial2:
            RequestInterstitial2();
            break;
        case AdSlotKind::Rewarded:
            RequestRewardedAd();
            break;
        case AdSlotKind::AppOpen:
            RequestAppOpenAd();
            break;
    }
}

// Sends the request again after the slot's delay while retries remain. With retriesAllowed at 2,
// the first and second failures are retried and the third is only logged; 0 or less allows none.
void AdsManager::RetryFailedLoad(AdSlotKind kind, const char* exhaustedLine, const char* notAllowedLine) {
    AdSlot& slot = Slot(kind);
    if (slot.retryOnFail && static_cast<float>(slot.retryCount) < slot.retriesAllowed) {
        // Counted when the retry is scheduled, not when it loads, so a retry that fails in turn
        // finds the higher count and the chain ends.
        slot.retryCount += 1;
        Invoke([this, kind] { Request(kind); }, slot.retryDelay);
    } else {
        Debug(slot.retryOnFail ? exhaustedLine : notAllowedLine);
    }
}

// ---------------------------------------------------------------- click limit

void AdsManager::ClickCount_for_Ad() {
    clickcounter += 1;
    if (maxClickCounterAllowed <= static_cast<float>(clickcounter)) {
        clickcounter = 0;
        // The time goes to Prefs as Unix seconds in text and is saved at once, so
        // CheckTimeDifference still finds the block after a restart.
        Prefs::SetString("LastTime", std::to_string(DeviceClock::Now()));
        Prefs::Save();
        HideAllBannersForClickLimit();
    }
    Debug("ADSMANAGER:           AD CLICKED: " + std::to_string(clickcounter) + " of " +
          std::to_string(maxClickCounterAllowed));
}

void AdsManager::HideAllBannersForClickLimit() {
    // The views are hidden, not destroyed, and one that was never created is skipped.
    if (leftBannerView) leftBannerView->Hide();
    isLeftBannerShowing = false;
    if (rightBannerView) rightBannerView->Hide();
    isRightBannerShowing = false;
    HideMREC();
}

// Returns true when ads may start: no block was ever stored, or the stored one has run out.
bool AdsManager::CheckTimeDifference() {
    if (!Prefs::HasKey("LastTime")) return true;
    int64_t last = 0;
    try {
        // std::stoll throws on text that does not start with a number and on one too large for its
        // type; both exceptions derive from std::exception and are caught below.
        last = std::stoll(Prefs::GetString("LastTime"));
    } catch (const std::exception&) {
        // A damaged stored time cannot prove a block: ads go on rather than stopping for good.
        Log::Warning("ADSMANAGER", "the stored LastTime '" + Prefs::GetString("LastTime") +
                                       "' is not a Unix time; the ad click block is ignored");
        return true;
    }
    const int64_t now = DeviceClock::Now();
    switch (selectTimeFrame) {
        case 0:
            // Whole clock hours are compared, so the block can end up to an hour early. Stored at
            // second 3599 (hour 0) with time 24, it ends at second 86400 (hour 24), which is 23
            // hours and 1 second later.
            return now / 3600 >= last / 3600 + time;
        case 1:
            // Strictly greater, unlike the hours: stored in minute 10 with time 24, the block ends
            // when minute 35 begins.
            return now / 60 > last / 60 + time;
        case 2:
            return now > last + time;
        default:
            // An unknown unit keeps the ads blocked.
            return false;
    }
}

// ---------------------------------------------------------------- network, links, events

bool AdsManager::CheckNetworkAvailablity() {
    const bool reachable = Application::InternetReachability() != NetworkReachability::NotReachable;
    if (reachable) {
        Debug("Net Available_hai");
        if (!isAdNetworkInitialized) {
            Debug("ADSMANAGER:           the ad services start now");
            AnalyticsInitialize();
        }
    } else {
        Debug("Net Available_nahi");
    }
    return reachable;
}

// showingNotification stays set until HideNotificationBar ends, and the link methods read it so as
// not to open a second notice. The network check at the end also starts the ad services if the
// connection is back.
void AdsManager::ShowNoticeBar() {
    showingNotification = true;
    if (noInternetNotification) noInternetNotification->SetActive(true);
    StartCoroutine(HideNotificationBar());
    CheckNetworkAvailablity();
}

Routine AdsManager::HideNotificationBar() {
    // Real time, so the notice also goes away while the game is paused.
    co_await WaitForSecondsRealtime(2.8);
    if (noInternetNotification) noInternetNotification->SetActive(false);
    showingNotification = false;
}

// Looks up the address by store_name, which comes from the remote values. Without an address, a
// tap while no notice is up shows the notice bar and opens nothing.
void AdsManager::MoreGames() {
    auto it = publisherTable.find(store_name);
    if (it != publisherTable.end() && !it->second.moreGames.empty()) {
        moreGamesURL = it->second.moreGames;
    } else if (!showingNotification) {
        ShowNoticeBar();
        return;
    }
    Debug("Store Name is: " + store_name);
    Application::OpenURL(moreGamesURL);
}

void AdsManager::PrivacyPolicy() {
    auto it = publisherTable.find(store_name);
    if (it != publisherTable.end() && !it->second.privacy.empty()) {
        privacyURL = it->second.privacy;
    } else if (!showingNotification) {
        ShowNoticeBar();
        return;
    }
    Debug("Store Name is: " + store_name);
    Application::OpenURL(privacyURL);
}

void AdsManager::RateUs() {
    if (Application::Platform() != RuntimePlatform::Android) return;
    // The store page address is completed with the app's own identifier.
    Application::OpenURL(storeDetailsAddress + Application::Identifier());
}

void AdsManager::LogEventInGame(const std::string& Log1, const std::string& Log2, const std::string& Log3) {
    if (!IsRemoteConfigInitialized) return;  // before the services start, events are lost, not queued
    Services::Analytics().LogEvent(Log1, Log2, Log3);
}

void AdsManager::LogEventInGame(const std::string& Log1) {
    if (!IsRemoteConfigInitialized) return;
    Services::Analytics().LogEvent(Log1);
}

// Returns false when this device's model is in the stored comma-separated list. Spaces are removed
// on both sides, so "AB 12" matches "AB12", but upper and lower case must agree.
bool AdsManager::GiveAccess() {
    device_models = Prefs::GetString("device_model");
    const std::string model = WithoutSpaces(current_device_model);
    for (const std::string& entry : SplitKeepingEmpty(device_models, ','))
        if (!entry.empty() && WithoutSpaces(entry) == model) {
            Debug("WE ARE NOT SHOWING IN THE DEVICE==" + model);
            return false;
        }
    Debug("WE ARE SHOWING IN THE DEVICE==" + model);
    return true;
}

// ---------------------------------------------------------------- shared sequences

Routine AdsManager::NoAdHidePanel() {
    if (LoadingAdPanel) LoadingAdPanel->SetActive(false);
    if (NoAdAvailablePanel) NoAdAvailablePanel->SetActive(true);
    co_await WaitForSecondsRealtime(1.5);
    // Tested again after the wait, because the panel may have been destroyed in the meantime.
    if (NoAdAvailablePanel) NoAdAvailablePanel->SetActive(false);
}

Routine AdsManager::PermitToShowAppOpen() {
    Debug("ADSMANAGER:           ALLOWING TO SHOW APP OPEN AD");
    // Each run takes its own number. If this one takes 4 and an ad then withdraws the permission,
    // the count becomes 5, so on waking this run sees the mismatch and leaves the flag alone.
    const uint64_t permit = ++appOpenPermit_;
    co_await WaitForSecondsRealtime(3);
    // Withdrawn by a full-screen ad asked for meanwhile, or counted again from a later ad's end.
    if (permit != appOpenPermit_) co_return;
    allowToShowAppOpen = true;
}

void AdsManager::WithdrawAppOpenPermission() {
    allowToShowAppOpen = false;
    ++appOpenPermit_;  // a permission on its way is withdrawn with it
}

// ---------------------------------------------------------------- the full-screen watchdog

void AdsManager::FullScreenShown(FullScreenKind kind) {
    // The kind and time are recorded before the listener is tested, so the watchdog in Update
    // works with no listener set.
    fullScreenOnScreen_ = kind;
    fullScreenShownAt_ = Time::unscaledTime;
    if (!onFullScreenAdShown) return;
    if (kind == FullScreenKind::Rewarded) {
        onFullScreenAdShown("rewarded", sName);
    } else if (kind == FullScreenKind::AppOpen) {
        onFullScreenAdShown("appopen", "");
    } else {
        // The second text says what the ad was shown for: the location number here, sName for a
        // rewarded video, nothing for an app-open ad.
        onFullScreenAdShown("interstitial", std::to_string(interstitialCallLocation_));
    }
}

void AdsManager::FullScreenEnded() {
    fullScreenOnScreen_ = FullScreenKind::None;
    // Recorded whatever the kind of ad, so a rewarded video or app-open ad also puts off the next
    // interstitial.
    lastFullScreenBreakAt_ = Time::unscaledTime;
}

// With an interval of 30 and the last break at second 100, interstitials are too soon until second
// 130. An interval of 0 or less turns the limit off.
bool AdsManager::TooSoonForInterstitial() const {
    return fullscreen_ad_min_interval > 0 &&
           Time::unscaledTime - lastFullScreenBreakAt_ < static_cast<double>(fullscreen_ad_min_interval);
}

// Ends an overdue ad through the ending method of its kind. A video counts as watched when the
// show that was paid is the current one; the test against 0 keeps two unset ids from passing as a
// match.
void AdsManager::EndFullScreenThatNeverClosed() {
    const FullScreenKind kind = fullScreenOnScreen_;
    // Cleared before anything else so that Update does not end the same ad twice; the switch below
    // works from the local copy.
    fullScreenOnScreen_ = FullScreenKind::None;
    // A video that has paid was watched: it ends as closed, not with the no-video notice over the reward.
    const bool watched =
        kind == FullScreenKind::Rewarded && rewardedShowId_ != 0 && rewardedPaidShowId_ == rewardedShowId_;
    Log::Warning("ADSMANAGER", "a full-screen ad stayed up for more than " +
                                   std::to_string(static_cast<int>(fullScreenAdTimeoutSeconds)) +
                                   " s without closing; it is ended as " +
                                   (watched ? "closed (its reward was paid)" : "failed to show"));
    CrashLog(watched ? "ERROR: A FULL SCREEN AD NEVER CLOSED; IT WAS ENDED AS CLOSED"
                     : "ERROR: A FULL SCREEN AD NEVER CLOSED; IT WAS ENDED AS FAILED");
    switch (kind) {
        case FullScreenKind::Interstitial1:
            InterstitialFailedToShow(1);
            break;
        case FullScreenKind::Interstitial2:
            InterstitialFailedToShow(2);
            break;
        case FullScreenKind::Rewarded:
            if (watched)
                RewardedClosed();
            else
                RewardedFailedToShow();
            break;
        case FullScreenKind::AppOpen:
            AppOpenEnded(false);
            break;
        case FullScreenKind::None:
            break;
    }
}

// The code here tests each of these references for null before using it, so a scene that leaves
// one out loses that panel or step without a crash.
void AdsManager::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("LoadingAdPanel", LoadingAdPanel);
    refs.Add("NoAdAvailablePanel", NoAdAvailablePanel);
    refs.Add("_consentController", _consentController);
    refs.Add("remoteConfig", remoteConfig);
    refs.Add("noInternetNotification", noInternetNotification);
}
