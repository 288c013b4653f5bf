#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/AdError.h"
#include "engine/services/AdPosition.h"
#include "engine/services/AdSize.h"
#include "engine/services/AdapterStatus.h"
#include "engine/services/AppOpenAd.h"
#include "engine/services/AppState.h"
#include "engine/services/BannerView.h"
#include "engine/services/InterstitialAd.h"
#include "engine/services/RewardedAd.h"
#include "engine/services/ServiceEvent.h"

// The ad SDK as the ads manager uses it. Every completion and event arrives on the main thread.
// A load completion gives either an ad or an error, never both.
class IAdNetwork {
public:
    using InitializationStatus = std::vector<AdapterStatus>;
    using InterstitialLoadCallback =
        std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error)>;
    using RewardedLoadCallback =
        std::function<void(std::shared_ptr<RewardedAd> ad, std::optional<AdError> error)>;
    using AppOpenLoadCallback =
        std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error)>;

    virtual ~IAdNetwork() = default;

    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
    // iOS only: whether the app pauses while a full-screen ad has sent it to the background.
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;

    // Each load sends a new ad request for the unit id.
    virtual void LoadInterstitial(const std::string& adUnitId, InterstitialLoadCallback onLoaded) = 0;
    virtual void LoadRewarded(const std::string& adUnitId, RewardedLoadCallback onLoaded) = 0;
    virtual void LoadAppOpen(const std::string& adUnitId, AppOpenLoadCallback onLoaded) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;

    // The app-state notifier: the platform layer raises it when the app goes to or comes back from
    // the background; the ads manager listens.
    virtual ServiceEvent<AppState>& AppStateChanged() = 0;

    // Runs the action on the main thread at the start of the next frame.
    virtual void RunOnMainThread(std::function<void()> action) = 0;
};
