/*
 * Takes one loaded ad from Loaded through Showing to Done, with Destroyed reachable from every
 * stage and no way back. Show settles at once whether the ad is spent or goes on screen, but the
 * events come later from tasks on the context's schedule. The steps after opening check the stage
 * again when they run, since a handler of an earlier event may have closed or destroyed the ad.
 * Finish and Destroy cancel whatever is still queued through the task ids kept here.
 */
#include "engine/services/SandboxAdPlayback.h"

#include <algorithm>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"

SandboxAdPlayback::SandboxAdPlayback(std::weak_ptr<FullScreenAd> owner, AdKind kind, std::string adUnitId,
                                     std::shared_ptr<SandboxAdContext> context)
    : owner_(std::move(owner)),
      kind_(kind),
      adUnitId_(std::move(adUnitId)),
      context_(std::move(context)),
      loadedAt_(SandboxSchedule::Now()) {}

bool SandboxAdPlayback::CanShow() const {
    // The limit itself is already too late: with expirySeconds at 60, an ad loaded at 100 can be
    // shown at 159.9 but not at 160.
    return stage_ == Stage::Loaded && SandboxSchedule::Now() - loadedAt_ < profile().expirySeconds;
}

// Every step runs from the schedule with the playback and its ad held, so a handler that drops the
// last reference to the ad, or destroys it, does not pull them from under the step.
void SandboxAdPlayback::Later(double seconds, void (SandboxAdPlayback::*step)()) {
    // Held weakly, so a queued step does not keep a dropped playback alive until its time comes.
    std::weak_ptr<SandboxAdPlayback> weak = weak_from_this();
    tasks_.push_back(context_->schedule().After(seconds, [weak, step] {
        if (auto self = weak.lock()) ((*self).*step)();
    }));
}

void SandboxAdPlayback::Show(std::function<void(const AdReward&)> onReward) {
    if (stage_ == Stage::Destroyed) return;
    if (stage_ != Stage::Loaded) return FailToShow({1, "The ad has already been shown."});
    // From here on a failure spends the ad, as a real one is spent by a failed show.
    if (!CanShow()) {
        stage_ = Stage::Done;
        return FailToShow({2, "The ad has expired."});
    }
    if (context_->random().Chance(profile().showFailureRate)) {
        stage_ = Stage::Done;
        return FailToShow(profile().showError);
    }
    // The display takes one full-screen ad at a time; a refusal spends this ad too, so the caller
    // has to load another.
    if (!context_->display().PresentFullScreen(shared_from_this())) {
        stage_ = Stage::Done;
        return FailToShow({0, "Another full-screen ad is already showing."});
    }

    // Set before the steps are queued, because they do nothing unless the stage is Showing.
    stage_ = Stage::Showing;
    shownAt_ = SandboxSchedule::Now();
    onReward_ = std::move(onReward);
    const SandboxAdKindProfile& p = profile();
    // Draw in a fixed order so that a seed always gives the same ad.
    const bool clicked = context_->random().Chance(p.clickProbability);
    // Drawn even when there is no click, so the draws that follow do not shift with the outcome.
    const double clickAt = context_->random().Range(0.0, p.adSeconds);

    Later(0, &SandboxAdPlayback::Open);
    if (kind_ == AdKind::Rewarded && p.rewardAtSeconds)
        Later(*p.rewardAtSeconds, &SandboxAdPlayback::EarnReward);
    if (clicked) Later(clickAt, &SandboxAdPlayback::SimulatedClick);
    // Finish cancels the other steps, so headless a reward due at 40 seconds in a 30-second ad is
    // never paid. In a window only Close ends the ad.
    if (!SandboxAdContext::Windowed()) Later(p.adSeconds, &SandboxAdPlayback::Finish);
}

void SandboxAdPlayback::FailToShow(AdError error) {
    std::weak_ptr<SandboxAdPlayback> weak = weak_from_this();
    // The error is copied into the task and sent later, so the caller's Show has returned before
    // its failure handler runs. Destroy before then silences it.
    tasks_.push_back(context_->schedule().After(0, [weak, error] {
        auto self = weak.lock();
        if (!self || self->stage_ == Stage::Destroyed) return;
        if (auto ad = self->owner_.lock()) ad->OnAdFullScreenContentFailed.Invoke(error);
    }));
}

void SandboxAdPlayback::Open() {
    auto ad = owner_.lock();
    if (!ad || stage_ != Stage::Showing) return;
    // What a test-mode SDK says in its log, so a tester (or a scenario) can follow the ads.
    ::Log::Info("sandbox ads", std::string(AdKindName(kind_)) + " " + adUnitId_ + " on screen");
    ad->OnAdFullScreenContentOpened.Invoke();
    // The handler just called may have ended the ad; an impression or payment must not follow its
    // close.
    if (stage_ != Stage::Showing) return;
    ad->OnAdImpressionRecorded.Invoke();
    if (stage_ != Stage::Showing) return;
    ad->OnAdPaid.Invoke(AdValue{profile().valueMicros, "USD"});
}

void SandboxAdPlayback::EarnReward() {
    if (stage_ != Stage::Showing || rewardEarned_) return;
    rewardEarned_ = true;
    ::Log::Info("sandbox ads", std::string(AdKindName(kind_)) + " " + adUnitId_ + " reward earned");
    if (onReward_) {
        // Called through a copy, because the callback may call Destroy, which clears onReward_
        // while it would still be running.
        auto reward = onReward_;
        ErrorBoundary::Run("rewarded ad reward callback", [&] { reward(AdReward{}); });
    }
}

void SandboxAdPlayback::SimulatedClick() {
    Click();
}

bool SandboxAdPlayback::Click() {
    auto ad = owner_.lock();
    if (!ad || stage_ != Stage::Showing) return false;
    ad->OnAdClicked.Invoke();
    return true;
}

bool SandboxAdPlayback::Close() {
    if (stage_ != Stage::Showing) return false;
    // The small margin absorbs rounding in the clock: with the button due at 5 seconds, 4.9999995
    // counts as 5. View uses the same margin, so a button drawn as ready also works.
    if (SandboxSchedule::Now() - shownAt_ + 1e-6 < profile().closeButtonSeconds) return false;
    Finish();
    return true;
}

void SandboxAdPlayback::Finish() {
    if (stage_ != Stage::Showing) return;
    // Changed before the closed event goes out, so a handler that calls Close again gets false and
    // the event is sent once.
    stage_ = Stage::Done;
    CancelAll();
    ::Log::Info("sandbox ads", std::string(AdKindName(kind_)) + " " + adUnitId_ + " closed");
    if (auto ad = owner_.lock()) ad->OnAdFullScreenContentClosed.Invoke();
}

void SandboxAdPlayback::Destroy() {
    stage_ = Stage::Destroyed;
    CancelAll();
    onReward_ = nullptr;
}

void SandboxAdPlayback::CancelAll() {
    for (auto id : tasks_)
        context_->schedule().Cancel(id);
    tasks_.clear();
}

SandboxFullScreenView SandboxAdPlayback::View() const {
    const SandboxAdKindProfile& p = profile();
    SandboxFullScreenView v;
    v.kind = kind_;
    v.adUnitId = adUnitId_;
    v.secondsShown = stage_ == Stage::Showing ? SandboxSchedule::Now() - shownAt_ : 0.0;
    // For a 30-second ad, 12 seconds shown leaves 18 and 31 leaves 0. An ad that is not showing
    // reports its full length.
    v.secondsLeft = std::max(0.0, p.adSeconds - v.secondsShown);
    v.canClose = stage_ == Stage::Showing && v.secondsShown + 1e-6 >= p.closeButtonSeconds;
    v.paysReward = kind_ == AdKind::Rewarded && p.rewardAtSeconds.has_value();
    v.rewardEarned = rewardEarned_;
    return v;
}
