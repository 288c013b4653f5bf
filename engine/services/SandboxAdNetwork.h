#pragma once
#include <memory>

#include "engine/core/Subsystem.h"
#include "engine/services/IAdNetwork.h"
#include "engine/services/SandboxAdContext.h"
#include "engine/services/SandboxAdDisplay.h"
#include "engine/services/SandboxProfile.h"

// The in-process ad network: loads complete after the profile's latency with an ad or an error drawn
// from its fill rate, shown ads play for their length, and everything happens on the main thread at the
// start of a frame, in real time. Like the real SDK, loads work before Initialize has completed.
class SandboxAdNetwork final : public IAdNetwork, public Subsystem {
public:
    SandboxAdNetwork(const SandboxProfile& profile, std::shared_ptr<SandboxAdDisplay> display);

    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground_ = pause; }
    void LoadInterstitial(const std::string& adUnitId, InterstitialLoadCallback onLoaded) override;
    void LoadRewarded(const std::string& adUnitId, RewardedLoadCallback onLoaded) override;
    void LoadAppOpen(const std::string& adUnitId, AppOpenLoadCallback onLoaded) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    ServiceEvent<AppState>& AppStateChanged() override { return appStateChanged_; }
    void RunOnMainThread(std::function<void()> action) override;

    void BeginFrame() override;

    bool initialized() const { return initialized_; }
    bool pausesOnBackground() const { return pauseOnBackground_; }
    int requestCount() const { return requests_; }
    SandboxAdContext& context() { return *context_; }

private:
    template <class Ad, class Callback>
    void Load(AdKind kind, const std::string& adUnitId, Callback onLoaded);

    std::shared_ptr<SandboxAdContext> context_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // read weakly by work that touches this network
    ServiceEvent<AppState> appStateChanged_;
    bool initialized_ = false;
    bool pauseOnBackground_ = false;
    int requests_ = 0;
};
