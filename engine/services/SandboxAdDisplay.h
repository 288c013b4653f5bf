#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/services/AdPosition.h"
#include "engine/services/SandboxBannerSlot.h"
#include "engine/services/SandboxConsentFormView.h"
#include "engine/services/SandboxFullScreenView.h"

class SandboxAdPlayback;
class SandboxBannerView;
class SandboxConsent;

// What the sandbox services have on screen, for the interface layer to draw as overlays, and the
// overlay's buttons. Headless nobody draws it, but tests read and press it the same way.
// Main thread only.
class SandboxAdDisplay {
public:
    // --- what is on screen
    std::optional<SandboxFullScreenView> FullScreen() const;
    std::vector<SandboxBannerSlot> Banners() const;  // loaded, not hidden, in creation order
    std::optional<SandboxBannerSlot> BannerAt(AdPosition position) const;
    std::optional<SandboxConsentFormView> ConsentForm() const;

    // --- the overlay's buttons; each says whether it did anything
    bool Close();  // the full-screen ad's close button, once it works
    bool ClickFullScreen();
    bool ClickBanner(AdPosition position);
    bool AnswerConsentForm(bool consent);

    // --- for the sandbox services
    bool PresentFullScreen(const std::shared_ptr<SandboxAdPlayback>& playback);  // false: one is already up
    void AddBanner(const std::shared_ptr<SandboxBannerView>& view);
    void PresentConsentForm(const std::shared_ptr<SandboxConsent>& consent);

private:
    std::shared_ptr<SandboxAdPlayback> LiveFullScreen() const;

    std::weak_ptr<SandboxAdPlayback> fullScreen_;
    mutable std::vector<std::weak_ptr<SandboxBannerView>> banners_;
    std::weak_ptr<SandboxConsent> consent_;
};
