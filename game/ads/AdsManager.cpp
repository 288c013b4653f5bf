#include "game/ads/AdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneRefs.h"
#include "engine/platform/Application.h"

void AdsManager::Awake() {
    if (instance && instance.get() != this) {
        // One manager lives from the first scene on; a copy from a later scene removes itself.
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void AdsManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void AdsManager::Debug(const std::string& line) const {
    if (isDebugging) Log::Debug("ADSMANAGER", line);
}

bool AdsManager::AdNetworkReady() const {
    return isAdNetworkInitialized && Application::InternetReachability() != NetworkReachability::NotReachable;
}

bool AdsManager::CheckNetworkAvailablity() {
    bool reachable = Application::InternetReachability() != NetworkReachability::NotReachable;
    Debug(reachable ? "Net Available_hai" : "Net Available_nahi");
    return reachable;
}

void AdsManager::LoadAndShowInterstitial(bool /*hasCustomLoading*/, int noOfLocation, float /*loadingTime*/,
                                         std::function<void()> callBack, float waitTime) {
    if (interstitialInProgress_) {
        Debug("ADSMANAGER: interstitial call at location " + std::to_string(noOfLocation) +
              " dropped: an earlier one is still in progress");
        return;
    }
    interstitialInProgress_ = true;
    CheckNetworkAvailablity();
    // No ad network is ready: the flow goes on after the wait, in real time, without a cover.
    StartCoroutine(InterstitialWithoutAd(std::move(callBack), waitTime));
}

Routine AdsManager::InterstitialWithoutAd(std::function<void()> callBack, float waitTime) {
    co_await WaitForSecondsRealtime(waitTime);
    interstitialInProgress_ = false;
    if (callBack) callBack();
}

void AdsManager::FetchAndCheckRewardedAd(const std::string& rewardID, int rewardint) {
    CheckNetworkAvailablity();
    Debug(
        "ADSMANAGER:           **REWARDED FETCH AND CHECK FUNCTIONALITY**: REWARDED AD IS NOT INITIALIZED ");
    (void)rewardID;
    (void)rewardint;
    StartCoroutine(NoAdHidePanel());
}

Routine AdsManager::NoAdHidePanel() {
    if (LoadingAdPanel) LoadingAdPanel->SetActive(false);
    if (NoAdAvailablePanel) NoAdAvailablePanel->SetActive(true);
    co_await WaitForSecondsRealtime(1.5);
    if (NoAdAvailablePanel) NoAdAvailablePanel->SetActive(false);
}

void AdsManager::ShowLeftBanner() {
    wantLeftBanner_ = true;
}
void AdsManager::ShowRightBanner() {
    wantRightBanner_ = true;
}
void AdsManager::ShowMREC() {
    wantMrec_ = true;
}
void AdsManager::HideLeftBanner() {
    wantLeftBanner_ = false;
}
void AdsManager::HideRightBanner() {
    wantRightBanner_ = false;
}
void AdsManager::HideMREC() {
    wantMrec_ = false;
}

void AdsManager::LogEventInGame(const std::string& Log1, const std::string& Log2, const std::string& Log3) {
    if (!IsRemoteConfigInitialized) return;  // before the services start, events are lost, not queued
    if (analyticsSink) analyticsSink(Log1, Log2, Log3);
}

void AdsManager::LogEventInGame(const std::string& Log1) {
    LogEventInGame(Log1, "", "");
}

void AdsManager::ShowNoticeBar() {
    showingNotification = true;
    if (noInternetNotification) noInternetNotification->SetActive(true);
    StartCoroutine(HideNotificationBar());
    CheckNetworkAvailablity();
}

Routine AdsManager::HideNotificationBar() {
    co_await WaitForSecondsRealtime(2.8);
    if (noInternetNotification) noInternetNotification->SetActive(false);
    showingNotification = false;
}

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
    Application::OpenURL(storeDetailsAddress + Application::Identifier());
}

void AdsManager::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("LoadingAdPanel", LoadingAdPanel);
    refs.Add("NoAdAvailablePanel", NoAdAvailablePanel);
    refs.Add("noInternetNotification", noInternetNotification);
}
