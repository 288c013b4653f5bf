/*
 * Runs a banner's loads and simulated clicks as tasks on the ad context's schedule. LoadAd draws
 * the outcome, Complete applies it after the delay and sends the events, and a drawn click follows
 * later. Tasks hold the view weakly, and Destroy cancels them and blocks further loads.
 */
#include "engine/services/SandboxBannerView.h"

#include <string>

#include "engine/core/Log.h"

namespace {
// A simulated click comes within this long of the ad appearing.
constexpr double kClickWithinSeconds = 10.0;
}  // namespace

SandboxBannerView::SandboxBannerView(std::string adUnitId, AdSize size, AdPosition position,
                                     std::shared_ptr<SandboxAdContext> context)
    : adUnitId_(std::move(adUnitId)),
      size_(size),
      position_(position),
      kind_(size == AdSize::MediumRectangle() ? AdKind::MediumRectangle : AdKind::Banner),
      context_(std::move(context)) {}

void SandboxBannerView::LoadAd() {
    if (destroyed_) return;
    // Drawn now rather than on completion, so results follow the order of the LoadAd calls,
    // whatever their delays.
    SandboxLoadOutcome outcome = context_->DrawLoad(kind_, adUnitId_);
    std::weak_ptr<SandboxBannerView> weak = weak_from_this();
    tasks_.push_back(context_->schedule().After(outcome.delaySeconds, [weak, outcome] {
        if (auto self = weak.lock()) self->Complete(outcome);
    }));
}

void SandboxBannerView::Complete(SandboxLoadOutcome outcome) {
    if (destroyed_) return;
    if (outcome.error) {
        // A failed reload also takes the earlier ad off screen.
        loaded_ = false;
        OnBannerAdLoadFailed.Invoke(*outcome.error);
        return;
    }
    loaded_ = true;
    ::Log::Info("sandbox ads", std::string(AdKindName(kind_)) + " " + adUnitId_ + " loaded at the " +
                                   AdPositionName(position_));
    const SandboxAdKindProfile& p = context_->kind(kind_);
    // Both draws come before the events, so a handler that starts another load cannot change this
    // ad's click.
    const bool clicked = context_->random().Chance(p.clickProbability);
    const double clickAt = context_->random().Range(0.0, kClickWithinSeconds);
    OnBannerAdLoaded.Invoke();
    if (destroyed_) return;
    OnAdPaid.Invoke(AdValue{p.valueMicros, "USD"});
    if (clicked) {
        std::weak_ptr<SandboxBannerView> weak = weak_from_this();
        tasks_.push_back(context_->schedule().After(clickAt, [weak] {
            if (auto self = weak.lock()) self->Click();
        }));
    }
}

bool SandboxBannerView::Click() {
    // A simulated click that comes due while the banner is hidden is dropped.
    if (!OnScreen()) return false;
    auto keep = shared_from_this();  // a click handler may drop the view
    OnAdClicked.Invoke();
    return true;
}

void SandboxBannerView::Destroy() {
    destroyed_ = true;
    loaded_ = false;
    for (auto id : tasks_)
        context_->schedule().Cancel(id);
    tasks_.clear();
}
