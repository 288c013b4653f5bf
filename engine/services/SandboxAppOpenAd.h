/*
 * Binds the shared full-screen ad behaviour to the app-open kind, created already joined to its
 * playback.
 */
#pragma once
#include "engine/services/AppOpenAd.h"
#include "engine/services/SandboxFullScreenAd.h"

// An app-open ad served by the sandbox ad network.
class SandboxAppOpenAd final : public SandboxFullScreenAd<AppOpenAd> {
public:
    static std::shared_ptr<SandboxAppOpenAd> Create(std::string adUnitId,
                                                    std::shared_ptr<SandboxAdContext> context) {
        return SandboxFullScreenAd::Create<SandboxAppOpenAd>(AdKind::AppOpen, std::move(adUnitId),
                                                             std::move(context));
    }
    // No reward callback, as this kind pays none.
    void Show() override { playback_->Show(nullptr); }

private:
    // The base's Create calls the private constructor, so it needs access.
    friend class SandboxFullScreenAd<AppOpenAd>;
    SandboxAppOpenAd() = default;
};
