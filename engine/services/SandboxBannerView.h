#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AdKind.h"
#include "engine/services/BannerView.h"
#include "engine/services/SandboxAdContext.h"
#include "engine/services/SandboxBannerSlot.h"

// A banner view of the sandbox ad network: a medium-rectangle size draws on the medium rectangle's
// profile, any other size on the banner's. It is on screen while it holds a loaded ad and is not hidden.
class SandboxBannerView final : public BannerView, public std::enable_shared_from_this<SandboxBannerView> {
public:
    SandboxBannerView(std::string adUnitId, AdSize size, AdPosition position,
                      std::shared_ptr<SandboxAdContext> context);

    const std::string& adUnitId() const override { return adUnitId_; }
    AdSize size() const override { return size_; }
    AdPosition position() const override { return position_; }
    void LoadAd() override;
    void Show() override { visible_ = true; }
    void Hide() override { visible_ = false; }
    void Destroy() override;

    AdKind kind() const { return kind_; }
    bool OnScreen() const { return !destroyed_ && loaded_ && visible_; }
    bool loaded() const { return loaded_; }
    SandboxBannerSlot Slot() const { return {position_, size_, adUnitId_}; }
    bool Click();

private:
    void Complete(SandboxLoadOutcome outcome);

    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    AdKind kind_;
    std::shared_ptr<SandboxAdContext> context_;
    bool loaded_ = false;
    bool visible_ = true;
    bool destroyed_ = false;
    std::vector<SandboxSchedule::TaskId> tasks_;
};
