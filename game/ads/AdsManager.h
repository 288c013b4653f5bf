#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;
class SceneRefs;
class Text;

// The one advertising controller. Its object lives from the first scene on and survives every scene
// load; a second copy destroys itself when created. Until the ad network is up (and in runs without
// internet) every call takes its no-ad path, so the game flow never waits on advertising.
class AdsManager : public Behaviour {
public:
    void DeclareSceneRefs(SceneRefs& refs) const override;
    static inline Ref<AdsManager> instance;

    bool isDebugging = false;
    bool isTesting = false;
    bool isLowEndDevice = false;
    Ref<GameObject> LoadingAdPanel;
    Ref<GameObject> NoAdAvailablePanel;
    Ref<GameObject> noInternetNotification;
    bool isAdsInitialized = false;
    bool isAdNetworkInitialized = false;
    bool showingNotification = false;
    std::string store_name;
    std::string moreGamesURL;
    std::string privacyURL;

    void Awake() override;
    void OnDestroy() override;

    // callBack runs exactly once when the interstitial flow of this location ends; a call made while
    // an earlier one is still in progress is dropped and its callBack never runs.
    void LoadAndShowInterstitial(bool hasCustomLoading, int noOfLocation, float loadingTime,
                                 std::function<void()> callBack, float waitTime);
    bool interstitialBusy() const { return interstitialInProgress_; }

    // Pays through the component of the reward kind on the next frame when a video was watched;
    // otherwise shows the no-ad notice and pays nothing.
    void FetchAndCheckRewardedAd(const std::string& rewardID, int rewardint);

    void ShowLeftBanner();
    void ShowRightBanner();
    void ShowMREC();
    void HideLeftBanner();
    void HideRightBanner();
    void HideMREC();
    bool wantsLeftBanner() const { return wantLeftBanner_; }
    bool wantsRightBanner() const { return wantRightBanner_; }
    bool wantsMREC() const { return wantMrec_; }

    void LogEventInGame(const std::string& Log1, const std::string& Log2, const std::string& Log3);
    void LogEventInGame(const std::string& Log1);

    void MoreGames();
    void PrivacyPolicy();
    void RateUs();

    // The ad network is ready to serve (start-up chain done and internet reachable).
    bool AdNetworkReady() const;
    // The analytics service has reported its dependencies available: events are sent from then on.
    bool IsRemoteConfigInitialized = false;

    // Publisher code -> its more-games and privacy links (deployment data; an empty link: none).
    struct PublisherLinks {
        std::string moreGames;
        std::string privacy;
    };
    std::map<std::string, PublisherLinks> publisherTable;
    // The store's details-page address; RateUs appends the application identifier.
    std::string storeDetailsAddress = "market://details?id=";
    // Analytics events as they are sent: (name, parameter name, value); empty names for no parameter.
    std::function<void(const std::string&, const std::string&, const std::string&)> analyticsSink;

    bool CheckNetworkAvailablity();

private:
    Routine InterstitialWithoutAd(std::function<void()> callBack, float waitTime);
    Routine NoAdHidePanel();
    Routine HideNotificationBar();
    void ShowNoticeBar();
    void Debug(const std::string& line) const;

    bool interstitialInProgress_ = false;
    bool wantLeftBanner_ = false;
    bool wantRightBanner_ = false;
    bool wantMrec_ = false;
};
