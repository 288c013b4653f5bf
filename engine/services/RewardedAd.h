#pragma once
#include <functional>

#include "engine/services/AdReward.h"
#include "engine/services/FullScreenAd.h"

// A full-screen video that pays the viewer. The reward callback runs once the viewer has watched long
// enough, before the closed event; closing earlier pays nothing. Like the real SDK's, it is not promised
// to arrive on the main thread: re-post it with IAdNetwork::RunOnMainThread before touching the game.
class RewardedAd : public FullScreenAd {
public:
    virtual void Show(std::function<void(const AdReward&)> onUserEarnedReward) = 0;
};
