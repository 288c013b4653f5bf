#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/services/AdError.h"
#include "engine/services/AppState.h"
#include "game/ads/AdLocation.h"
#include "game/ads/AdSlot.h"

class AppOpenAd;
class BannerView;
class GDPRScript;
class GameObject;
class SceneRefs;
class Text;
class InterstitialAd;
class RemoteConfigManager;
class RewardedAd;
class OnceCallback;
struct RemoteKey;

// The one advertising controller. Its object lives from the first scene on and survives every scene
// load; a second copy destroys itself when created. It starts the services in a chain (analytics,
// remote values, consent, ad network); until the ad network is up, and in runs without internet, every
// call takes its no-ad path, so the game flow never waits on advertising.
//
// The class is split over several files by ad kind: AdsManager.cpp (start-up, remote values, waits,
// clicks, links, events), AdsManagerInterstitials.cpp, AdsManagerRewarded.cpp, AdsManagerBanners.cpp
// (banners, medium rectangle, app-open ads).
class AdsManager : public Behaviour {
    // First, so the named forwarders below refer into it. The medium rectangle's switch starts on and
    // interstitial slot 2 may not load until slot 1 has failed.
    AdSlots slots_ = InitialSlots();
    static AdSlots InitialSlots();

public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    static inline Ref<AdsManager> instance;

    // --- core (scene values first)
    bool isDebugging = false;
    bool isTesting = false;
    bool isLowEndDevice = false;
    Ref<GameObject> LoadingAdPanel;
    Ref<GameObject> NoAdAvailablePanel;
    Ref<GDPRScript> _consentController;
    Ref<RemoteConfigManager> remoteConfig;
    Ref<GameObject> noInternetNotification;
    bool isAdsInitialized = false;
    bool isAdNetworkInitialized = false;
    bool consentSafe = false;
    std::string store_name;
    bool showingNotification = false;
    std::string moreGamesURL;
    std::string privacyURL;
    std::string adLocations;
    std::optional<std::vector<std::string>> noOfAdLocations;  // absent until the remote values load
    std::string current_device_model;
    int time = 24;
    int selectTimeFrame = 0;
    int clickcounter = 0;
    float maxClickCounterAllowed = 0;
    bool IsRemoteConfigInitialized = false;
    std::string device_models;

    // --- the seven ad slots: remote values, load state and counters of each kind
    AdSlot& Slot(AdSlotKind kind) { return slots_[static_cast<size_t>(kind)]; }
    const AdSlot& Slot(AdSlotKind kind) const { return slots_[static_cast<size_t>(kind)]; }
    // The slots' fields read by name elsewhere in the game.
    bool& show_mrec_ad = Slot(AdSlotKind::Mrec).show;
    bool& isMrecLoaded = Slot(AdSlotKind::Mrec).loaded;
    bool& isLeftBannerLoaded = Slot(AdSlotKind::LeftBanner).loaded;
    bool& isRightBannerLoaded = Slot(AdSlotKind::RightBanner).loaded;
    bool& isAppOpenAdLoaded = Slot(AdSlotKind::AppOpen).loaded;
    bool& isRewardedAdLoaded = Slot(AdSlotKind::Rewarded).loaded;
    std::string& rewarded_id = Slot(AdSlotKind::Rewarded).unitId;

    // --- medium rectangle
    bool isMrecShowing = false;
    std::shared_ptr<BannerView> bannerMREC;

    // --- banners
    bool isLeftBannerShowing = false;
    std::shared_ptr<BannerView> leftBannerView;
    bool isRightBannerShowing = false;
    std::shared_ptr<BannerView> rightBannerView;

    // --- app-open
    bool show_appopen_after_ad = false;
    bool allowToShowAppOpen = false;
    bool showingAppOpenAd = false;
    bool leftbannerHiddenForAppOpenAd = false;
    bool rightbannerHiddenForAppOpenAd = false;
    bool mrecHiddenForAppOpenAd = false;
    std::shared_ptr<AppOpenAd> appOpenAd;

    // --- interstitials
    // Seconds after a full-screen ad (or an ad wait that found none) before an interstitial may show
    // again; the run's start counts as one. 0 keeps no such pause.
    float fullscreen_ad_min_interval = 0;
    bool interstitialLoadingAndShowingCalled = false;
    bool isInterstitial1IsExhuasted = false;
    std::shared_ptr<InterstitialAd> interstitial1;
    std::shared_ptr<InterstitialAd> interstitial2;
    std::function<void()> callbackForLaterUse;
    bool canCallCallback = false;

    // --- rewarded
    bool showingRewarded = false;
    bool isInsideRewardedFetchAndCheck = false;
    std::shared_ptr<RewardedAd> rewardedAd;
    std::string sName;
    int temp = 0;

    // --- deployment data set by the scene builder
    // Publisher code -> its more-games and privacy links (an empty link: none).
    struct PublisherLinks {
        std::string moreGames;
        std::string privacy;
    };
    std::map<std::string, PublisherLinks> publisherTable;
    // The store's details-page address; RateUs appends the application identifier.
    std::string storeDetailsAddress = "market://details?id=";
    // A full-screen ad whose close never comes is ended as failed after this long on screen (real time),
    // so a broken ad cannot hold the game for ever.
    double fullScreenAdTimeoutSeconds = 90.0;
    // The paying operation of each reward kind, given the number passed with the attempt: "Store",
    // "Garage", "2xReward", "LevelCompleteTrial" and "MainGame" are registered by the builders of the
    // scenes that place their components.
    std::map<std::string, std::function<void(int)>> rewardPayers;
    void RegisterRewardPayer(const std::string& kind, std::function<void(int)> pay) {
        rewardPayers[kind] = std::move(pay);
    }
    // Told of every full-screen ad as it goes on screen: "interstitial" with its ad location, "rewarded"
    // with the reward kind the video pays, "appopen" with "". What a player saw, for the campaign's count.
    std::function<void(const std::string& kind, const std::string& where)> onFullScreenAdShown;
    bool FullScreenAdOnScreen() const { return fullScreenOnScreen_ != FullScreenKind::None; }

    // --- lifecycle
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- core operations (AdsManager.cpp)
    void AnalyticsInitialize();
    void InitializeAdsThroughRemoteConfig();
    void InitializeAdConsent();
    void InitializeAdNetwork();
    void UpdatedRemoteKeys();
    // Whether a slot may be requested: the ad network is up, every remote value its kind needs is
    // stored, and its switch is on.
    bool ReadyToRequest(AdSlotKind kind) const;
    bool CanWeRequestLeftBanner() { return ReadyToRequest(AdSlotKind::LeftBanner); }
    bool CanWeRequestRightBanner() { return ReadyToRequest(AdSlotKind::RightBanner); }
    bool CanWeRequestMREC() { return ReadyToRequest(AdSlotKind::Mrec); }
    bool CanWeSendRequestOfInterstitial1() { return ReadyToRequest(AdSlotKind::Interstitial1); }
    bool CanWeSendRequestOfInterstitial2() { return ReadyToRequest(AdSlotKind::Interstitial2); }
    bool CanWeInitializedRewarded() { return ReadyToRequest(AdSlotKind::Rewarded); }
    bool CanWeSendRequestAppOpenAd() { return ReadyToRequest(AdSlotKind::AppOpen); }
    // Requests the slot once its remote values are there, waiting longer each time (5, 14, 27, 44, 65,
    // 90 s of scaled time) while they are not; a switch stored off ends the wait for good.
    void CheckAndRequest(AdSlotKind kind);
    void CheckAndRequestLeftBannerAd() { CheckAndRequest(AdSlotKind::LeftBanner); }
    void CheckAndRequestRigttBannerAd() { CheckAndRequest(AdSlotKind::RightBanner); }
    void CheckAndRequestMRECAd() { CheckAndRequest(AdSlotKind::Mrec); }
    void CheckAndRequestInterstitial1Ad() { CheckAndRequest(AdSlotKind::Interstitial1); }
    void CheckAndRequestInterstitial2Ad() { CheckAndRequest(AdSlotKind::Interstitial2); }
    void CheckAndSendRewardedRequest() { CheckAndRequest(AdSlotKind::Rewarded); }
    void CheckAndRequestAppOpenAd() { CheckAndRequest(AdSlotKind::AppOpen); }
    // The slot's own load request (RequestLeftBanner, RequestInterstitial1, RequestRewardedAd, ...).
    void Request(AdSlotKind kind);
    void ClickCount_for_Ad();
    bool CheckTimeDifference();
    bool CheckNetworkAvailablity();
    void MoreGames();
    void PrivacyPolicy();
    void RateUs();
    void LogEventInGame(const std::string& Log1, const std::string& Log2, const std::string& Log3);
    void LogEventInGame(const std::string& Log1);
    bool GiveAccess();
    void DLW(const std::string& msg) const;
    Routine NoAdHidePanel();
    // Allows the app-open ad 3 s from now, unless a full-screen ad is asked for in between.
    Routine PermitToShowAppOpen();
    void WithdrawAppOpenPermission();

    // --- interstitials (AdsManagerInterstitials.cpp)
    // callBack runs exactly once when the interstitial flow of this location ends. A call made while an
    // earlier one is still in progress shows no ad: from another location its callBack runs after
    // waitTime (real time); from the same location (a second tap) it is dropped.
    void LoadAndShowInterstitial(bool hasCustomLoading, int noOfLocation, float loadingTime,
                                 std::function<void()> callBack, float waitTime);
    void LoadAndShowInterstitial(bool hasCustomLoading, AdLocation where, float loadingTime,
                                 std::function<void()> callBack, float waitTime) {
        LoadAndShowInterstitial(hasCustomLoading, AdLocationNumber(where), loadingTime, std::move(callBack),
                                waitTime);
    }
    void RequestInterstitial1() { RequestInterstitialSlot(1); }
    void RequestInterstitial2() { RequestInterstitialSlot(2); }
    // Both slots load the same way, each under its own switch, flag and unit.
    void RequestInterstitialSlot(int slot);
    void ShowInterstitial();
    void callCallbackFunctions(std::function<void()> callback);
    void callCallbackFunctionRegistered(std::function<void()> callback);
    bool interstitialBusy() const { return interstitialLoadingAndShowingCalled; }

    // --- rewarded (AdsManagerRewarded.cpp)
    // Pays through the component of the reward kind on the next frame when a video was watched to its
    // reward; otherwise shows the no-ad notice and pays nothing.
    void FetchAndCheckRewardedAd(const std::string& rewardID, int rewardint);
    void RequestRewardedAd();
    void StopShowingRewardedAd();
    void GetReward();

    // --- banners, medium rectangle, app-open (AdsManagerBanners.cpp)
    void ShowLeftBanner();
    void ShowRightBanner();
    void ShowMREC();
    void HideLeftBanner();
    void HideRightBanner();
    void HideMREC();
    void RequestLeftBanner();
    void RequestRightBanner();
    void RequestMREC();
    void RequestAppOpenAd();
    void OnAppStateChanged(AppState state);
    void ShowAppOpenAd();
    void StopShowingAppOpenAd();
    void showAppopenAdAfterInterClose();
    bool wantsLeftBanner() const { return isLeftBannerShowing; }
    bool wantsRightBanner() const { return isRightBannerShowing; }
    bool wantsMREC() const { return isMrecShowing; }

private:
    void MirrorRemoteKey(const RemoteKey& entry);
    // After a failed load: the slot is asked for again after its delay while its retries last.
    void RetryFailedLoad(AdSlotKind kind, const char* exhaustedLine, const char* notAllowedLine);
    void HideAllBannersForClickLimit();
    void ShowNoticeBar();
    Routine HideNotificationBar();
    void Debug(const std::string& line) const;
    void CrashLog(const std::string& line) const;

    // interstitials
    Routine LoadingAndShowingInterstitial(bool hasCustomLoading, int noOfLocation, float loadingTime,
                                          std::shared_ptr<OnceCallback> callBack, float waitTime);
    Routine DroppedInterstitialCall(std::shared_ptr<OnceCallback> callBack, float waitTime);
    Routine ShowInterstitialRoutine();
    static AdSlotKind InterstitialKind(int slot);
    std::shared_ptr<InterstitialAd>& HeldInterstitial(int slot);
    void OnInterstitialLoaded(int slot, std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error);
    void RegisterInterstitialEventHandlers(int slot, const std::shared_ptr<InterstitialAd>& ad);
    void InterstitialClosed(int slot);
    void InterstitialFailedToShow(int slot);
    void EndStuckInterstitialCall();

    // rewarded
    Routine ShowRewardedAd();
    void OnRewardedLoaded(std::shared_ptr<RewardedAd> ad, std::optional<AdError> error);
    void RegisterEventHandlers(const std::shared_ptr<RewardedAd>& ad);
    void RewardedClosed();
    void RewardedFailedToShow();

    // banners and app-open
    void RequestBanner(bool left);
    static AdSlotKind BannerKind(bool left);
    void ListenToBannerEvents(bool left);
    void ListenToAdEventsmrec();
    void OnAppOpenLoaded(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error);
    void RegisterEventHandlers(const std::shared_ptr<AppOpenAd>& ad);
    void AppOpenEnded(bool closed);
    Routine ShowingAppOpenAd();

    // A full-screen ad on screen and when it went up (real time), for the close that never comes.
    enum class FullScreenKind { None, Interstitial1, Interstitial2, Rewarded, AppOpen };
    void FullScreenShown(FullScreenKind kind);
    void FullScreenEnded();
    void EndFullScreenThatNeverClosed();
    // The player has had a full-screen ad, or sat through a wait for one, too recently for another.
    bool TooSoonForInterstitial() const;
    double lastFullScreenBreakAt_ = 0;
    FullScreenKind fullScreenOnScreen_ = FullScreenKind::None;
    double fullScreenShownAt_ = 0;

    std::shared_ptr<OnceCallback> interstitialCall_;  // the callback of the call in progress
    double interstitialCallStartedAt_ = 0;
    int interstitialCallLocation_ = 0;
    uint64_t rewardedShowId_ = 0;  // each shown video pays at most once
    uint64_t rewardedPaidShowId_ = 0;
    uint64_t appStateListener_ = 0;
    uint64_t appOpenPermit_ = 0;  // the latest permission to show the app-open ad; withdrawing counts on
    bool started_ = false;
};
