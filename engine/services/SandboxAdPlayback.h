#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AdKind.h"
#include "engine/services/AdReward.h"
#include "engine/services/FullScreenAd.h"
#include "engine/services/SandboxAdContext.h"
#include "engine/services/SandboxFullScreenView.h"

// The life of one loaded sandbox full-screen ad: it can be shown once before it expires; shown, it
// opens on the next frame, may be clicked, pays its reward at the profile's time, and closes after its
// length (headless) or by the overlay's close button (in a window). Its events go to the FullScreenAd
// that owns it.
class SandboxAdPlayback : public std::enable_shared_from_this<SandboxAdPlayback> {
public:
    SandboxAdPlayback(std::weak_ptr<FullScreenAd> owner, AdKind kind, std::string adUnitId,
                      std::shared_ptr<SandboxAdContext> context);

    const std::string& adUnitId() const { return adUnitId_; }
    bool CanShow() const;
    void Show(std::function<void(const AdReward&)> onReward);
    void Destroy();

    // --- the overlay
    bool OnScreen() const { return stage_ == Stage::Showing; }
    SandboxFullScreenView View() const;
    bool Close();
    bool Click();

private:
    enum class Stage { Loaded, Showing, Done, Destroyed };
    const SandboxAdKindProfile& profile() const { return context_->kind(kind_); }
    void Later(double seconds, void (SandboxAdPlayback::*step)());
    void FailToShow(AdError error);
    void Open();
    void EarnReward();
    void SimulatedClick();
    void Finish();
    void CancelAll();

    std::weak_ptr<FullScreenAd> owner_;
    AdKind kind_;
    std::string adUnitId_;
    std::shared_ptr<SandboxAdContext> context_;
    Stage stage_ = Stage::Loaded;
    double loadedAt_ = 0;
    double shownAt_ = 0;
    bool rewardEarned_ = false;
    std::function<void(const AdReward&)> onReward_;
    std::vector<SandboxSchedule::TaskId> tasks_;
};
