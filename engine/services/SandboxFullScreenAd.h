#pragma once
#include <memory>
#include <string>

#include "engine/services/AdKind.h"
#include "engine/services/SandboxAdContext.h"
#include "engine/services/SandboxAdPlayback.h"

// What the three sandbox full-screen ads share: the FullScreenAd side of one SandboxAdPlayback.
// Interface is InterstitialAd, RewardedAd or AppOpenAd.
template <class Interface>
class SandboxFullScreenAd : public Interface {
public:
    const std::string& adUnitId() const override { return playback_->adUnitId(); }
    bool CanShowAd() const override { return playback_->CanShow(); }
    void Destroy() override { playback_->Destroy(); }
    SandboxAdPlayback& playback() { return *playback_; }

protected:
    // Made only through Create below, so the playback can hold its ad weakly.
    template <class Ad>
    static std::shared_ptr<Ad> Create(AdKind kind, std::string adUnitId,
                                      std::shared_ptr<SandboxAdContext> context) {
        auto ad = std::shared_ptr<Ad>(new Ad());
        std::weak_ptr<FullScreenAd> owner = ad;
        ad->playback_ =
            std::make_shared<SandboxAdPlayback>(owner, kind, std::move(adUnitId), std::move(context));
        return ad;
    }

    std::shared_ptr<SandboxAdPlayback> playback_;
};
