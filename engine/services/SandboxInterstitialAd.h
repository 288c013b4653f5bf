/*
 * Fixes the ad kind as Interstitial and leaves construction and playback to the shared base
 * template. Create goes through that base, which the friend declaration lets reach the private
 * constructor, so outside code cannot construct one directly.
 */
#pragma once
#include "engine/services/InterstitialAd.h"
#include "engine/services/SandboxFullScreenAd.h"

// An interstitial served by the sandbox ad network.
class SandboxInterstitialAd final : public SandboxFullScreenAd<InterstitialAd> {
public:
    static std::shared_ptr<SandboxInterstitialAd> Create(std::string adUnitId,
                                                         std::shared_ptr<SandboxAdContext> context) {
        return SandboxFullScreenAd::Create<SandboxInterstitialAd>(AdKind::Interstitial, std::move(adUnitId),
                                                                  std::move(context));
    }
    void Show() override { playback_->Show(nullptr); }

private:
    friend class SandboxFullScreenAd<InterstitialAd>;
    SandboxInterstitialAd() = default;
};
