#pragma once
#include "engine/services/RewardedAd.h"
#include "engine/services/SandboxFullScreenAd.h"

// A rewarded video served by the sandbox ad network; the reward comes at the profile's rewardAtSeconds.
class SandboxRewardedAd final : public SandboxFullScreenAd<RewardedAd> {
public:
    static std::shared_ptr<SandboxRewardedAd> Create(std::string adUnitId,
                                                     std::shared_ptr<SandboxAdContext> context) {
        return SandboxFullScreenAd::Create<SandboxRewardedAd>(AdKind::Rewarded, std::move(adUnitId),
                                                              std::move(context));
    }
    void Show(std::function<void(const AdReward&)> onUserEarnedReward) override {
        playback_->Show(std::move(onUserEarnedReward));
    }

private:
    friend class SandboxFullScreenAd<RewardedAd>;
    SandboxRewardedAd() = default;
};
