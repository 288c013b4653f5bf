/*
 * Plays the part of an ad SDK on a schedule instead of a network. Initialize and the loads put
 * their completions on the context's schedule, and BeginFrame runs those that are due, so without
 * it none of them arrives. Loads share one template that draws the outcome at once and creates the
 * ad only at completion. The context is shared with the ads and banners handed out and can outlive
 * this object.
 */
#include "engine/services/SandboxAdNetwork.h"

#include "engine/core/ErrorBoundary.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/SandboxAppOpenAd.h"
#include "engine/services/SandboxBannerView.h"
#include "engine/services/SandboxInterstitialAd.h"
#include "engine/services/SandboxRewardedAd.h"

SandboxAdNetwork::SandboxAdNetwork(const SandboxProfile& profile, std::shared_ptr<SandboxAdDisplay> display)
    : context_(std::make_shared<SandboxAdContext>(profile, std::move(display))) {}

void SandboxAdNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    // Only a completed initialization removes the delay; a second call made while the first is
    // still waiting gets the full delay too.
    const double delay = initialized_ ? 0.0 : context_->profile().initializationSeconds;
    std::weak_ptr<int> alive = alive_;
    context_->schedule().After(delay, [this, alive, onComplete = std::move(onComplete)] {
        // Tested before any member is touched: the schedule belongs to the context, which may
        // still exist when this network is gone.
        if (alive.expired()) return;
        initialized_ = true;
        if (onComplete) onComplete(context_->profile().adapters);
    });
}

template <class Ad, class Callback>
void SandboxAdNetwork::Load(AdKind kind, const std::string& adUnitId, Callback onLoaded) {
    ++requests_;
    // Drawn now rather than at completion, so a profile set in the meantime doesn't change a load
    // already under way.
    SandboxLoadOutcome outcome = context_->DrawLoad(kind, adUnitId);
    // Weak because the context owns the schedule that holds this callback; a strong pointer would
    // make the context keep itself alive while the load waits.
    std::weak_ptr<SandboxAdContext> weakContext = context_;
    context_->schedule().After(outcome.delaySeconds, [weakContext, adUnitId, outcome, onLoaded] {
        auto context = weakContext.lock();
        if (!context || !onLoaded) return;
        if (outcome.error)
            onLoaded(nullptr, outcome.error);
        else
            onLoaded(Ad::Create(adUnitId, context), std::nullopt);
    });
}

void SandboxAdNetwork::LoadInterstitial(const std::string& adUnitId, InterstitialLoadCallback onLoaded) {
    Load<SandboxInterstitialAd>(AdKind::Interstitial, adUnitId, std::move(onLoaded));
}

void SandboxAdNetwork::LoadRewarded(const std::string& adUnitId, RewardedLoadCallback onLoaded) {
    Load<SandboxRewardedAd>(AdKind::Rewarded, adUnitId, std::move(onLoaded));
}

void SandboxAdNetwork::LoadAppOpen(const std::string& adUnitId, AppOpenLoadCallback onLoaded) {
    Load<SandboxAppOpenAd>(AdKind::AppOpen, adUnitId, std::move(onLoaded));
}

std::shared_ptr<BannerView> SandboxAdNetwork::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                               AdPosition position) {
    auto view = std::make_shared<SandboxBannerView>(adUnitId, size, position, context_);
    // The display keeps a weak pointer only, so the caller must hold the returned view for the
    // banner to stay.
    context_->display().AddBanner(view);
    return view;
}

void SandboxAdNetwork::RunOnMainThread(std::function<void()> action) {
    // An empty action is dropped here, since calling an empty std::function throws.
    if (action) MainThreadQueue::Post(std::move(action));
}

void SandboxAdNetwork::BeginFrame() {
    // Held for the whole tick: a handler may replace this network (a test swapping profiles).
    std::shared_ptr<SandboxAdContext> keep = context_;
    keep->schedule().RunDue();
}
