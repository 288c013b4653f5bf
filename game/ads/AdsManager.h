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

// The one advertising controller. Its object lives from the first scene on and survives every scene
// load; a second copy destroys itself when created. It starts the services in a chain (analytics,
// remote values, consent, ad network); until the ad network is up, and in runs without internet, every
// call takes its no-ad path, so the game flow never waits on advertising.
//
// The class is split over several files by ad kind: AdsManager.cpp (start-up, remote values, waits,
// clicks, links, events), AdsManagerInterstitials.cpp, AdsManagerRewarded.cpp, AdsManagerBanners.cpp
// (banners, medium rectangle, app-open ads).
class AdsManager : public Behaviour {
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

    // --- wait counters (multiplier, recall step) per kind
    int bannerLeftInitializeCheckerMultiplier = 0;
    float bannerLeftInitializationRecall = 5;
    int bannerRightInitializeCheckerMultiplier = 0;
    float bannerRightInitializationRecall = 5;
    int mrecInitializeCheckerMultiplier = 0;
    float mrecInitializationRecall = 5;
    int interstitial1InitializeCheckerMultiplier = 0;
    float interstitial1InitializationRecall = 5;
    int interstitial2InitializeCheckerMultiplier = 0;
    float interstitial2InitializationRecall = 5;
    int rewardedInitializeCheckerMultiplier = 0;
    float rewardedInitializationRecall = 5;
    int appopenadInitializeCheckerMultiplier = 0;
    float appopenadInitializationRecall = 5;

    // --- medium rectangle
    bool isMrecAllowedToLoadAd = true;
    bool isMrecShowing = false;
    bool isMrecLoaded = false;
    float mrecRetryAttempt = 0;
    std::shared_ptr<BannerView> bannerMREC;
    std::string mrec_id;
    float mrec_retry_delay = 0;
    float no_of_times_mrec_request_sent_after_fail = 0;
    bool show_mrec_ad = true;
    bool sendMrecRequestOnFail = false;

    // --- banners
    std::string banner_left_id;
    std::string banner_right_id;
    float banner_retry_delay = 0;
    float no_of_times_banner_right_request_sent_after_fail = 0;
    float no_of_times_banner_left_request_sent_after_fail = 0;
    bool sendBannerLeftRequestOnFail = false;
    bool sendBannerRightRequestOnFail = false;
    bool show_left_banner_ad = false;
    bool show_right_banner_ad = false;
    bool isLeftBannerAllowedToLoadAd = true;
    bool isLeftBannerShowing = false;
    bool isLeftBannerLoaded = false;
    std::shared_ptr<BannerView> leftBannerView;
    int leftBannerRetryAttempt = 0;
    bool isRightBannerAllowedToLoadAd = true;
    bool isRightBannerShowing = false;
    bool isRightBannerLoaded = false;
    std::shared_ptr<BannerView> rightBannerView;
    int rightBannerRetryAttempt = 0;

    // --- app-open
    std::string appopen_id;
    float appopen_retry_delay = 0;
    float no_of_times_appopen_request_sent_after_fail = 0;
    bool sendAppOpenRequestOnClose = false;
    bool sendAppOpenRequestOnFail = false;
    bool show_appopen_ad = false;
    bool show_appopen_after_ad = false;
    bool allowToShowAppOpen = false;
    bool isAppOpenAdLoaded = false;
    bool isAppOpenAdAllowedToLoad = true;
    bool showingAppOpenAd = false;
    bool leftbannerHiddenForAppOpenAd = false;
    bool rightbannerHiddenForAppOpenAd = false;
    bool mrecHiddenForAppOpenAd = false;
    float appoenAdRetryAttempt = 0;
    std::shared_ptr<AppOpenAd> appOpenAd;

    // --- interstitials
    std::string interstitial_1_id;
    std::string interstitial_2_id;
    float interstitial_retry_delay = 0;
    float no_of_times_interstitial_request_sent_after_fail = 0;
    // Seconds after a full-screen ad (or an ad wait that found none) before an interstitial may show
    // again; the run's start counts as one. 0 keeps no such pause.
    float fullscreen_ad_min_interval = 0;
    bool sendInterstitial1RequestOnClose = false;
    bool sendInterstitial2RequestOnClose = false;
    bool sendInterstitial2RequestOnFail = false;
    bool show_interstitial_1_ad = false;
    bool show_interstitial_2_ad = false;
    bool isInterstitial1AllowedToLoadAd = true;
    bool isInterstitial2AllowedToLoadAd = false;
    bool isInterstitial1Loaded = false;
    bool isInterstitial2Loaded = false;
    bool interstitialLoadingAndShowingCalled = false;
    bool isInterstitial1IsExhuasted = false;
    float interstitialRetryDelay = 0;
    std::shared_ptr<InterstitialAd> interstitial1;
    std::shared_ptr<InterstitialAd> interstitial2;
    std::function<void()> callbackForLaterUse;
    bool canCallCallback = false;

    // --- rewarded
    std::string rewarded_id;
    float reward_retry_delay = 0;
    float no_of_times_rewarded_request_sent_after_fail = 0;
    bool sendRewardedRequestOnClose = false;
    bool sendRewardedRequestOnFail = false;
    bool show_rewarded_ad = false;
    bool isRewardedAllowedToLoad = true;
    bool isRewardedAdLoaded = false;
    bool showingRewarded = false;
    bool isInsideRewardedFetchAndCheck = false;
    float rewardedRetryAttempt = 0;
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
    // "Garage", "2xReward", "LevelCompleteTrial" and "MainGame" are filled in when the manager is created.
    std::map<std::string, std::function<void(int)>> rewardPayers;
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
    bool CanWeRequestLeftBanner();
    bool CanWeRequestRightBanner();
    bool CanWeRequestMREC();
    bool CanWeSendRequestOfInterstitial1();
    bool CanWeSendRequestOfInterstitial2();
    bool CanWeInitializedRewarded();
    bool CanWeSendRequestAppOpenAd();
    void CheckAndRequestLeftBannerAd();
    void CheckAndRequestRigttBannerAd();
    void CheckAndRequestMRECAd();
    void CheckAndRequestInterstitial1Ad();
    void CheckAndRequestInterstitial2Ad();
    void CheckAndSendRewardedRequest();
    void CheckAndRequestAppOpenAd();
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
    void RequestInterstitial1();
    void RequestInterstitial2();
    // One slot's load request: both slots load the same way, each under its own switch, flag and unit.
    void RequestInterstitialSlot(int slot, bool switchedOn, bool& allowedToLoad, bool held,
                                 const std::string& unitId);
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

    // The ad network is ready to serve (start-up chain done and internet reachable).
    bool AdNetworkReady() const;

private:
    // the wait-for-remote-values shape shared by every kind
    void WaitForRemoteValues(const char* kind, bool ready, int& multiplier, float& recall,
                             const char* switchKey, bool switchOn, void (AdsManager::*self)(),
                             const std::function<void()>& request);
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
    void OnInterstitialLoaded(int slot, std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error);
    void RegisterInterstitialEventHandlers(int slot, const std::shared_ptr<InterstitialAd>& ad);
    void InterstitialClosed(int slot);
    void InterstitialFailedToShow(int slot);
    void EndStuckInterstitialCall();

    // rewarded
    void AddGameScenePayers();
    Routine ShowRewardedAd();
    void OnRewardedLoaded(std::shared_ptr<RewardedAd> ad, std::optional<AdError> error);
    void RegisterEventHandlers(const std::shared_ptr<RewardedAd>& ad);
    void RewardedClosed();
    void RewardedFailedToShow();

    // banners and app-open
    void RequestBanner(bool left);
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
