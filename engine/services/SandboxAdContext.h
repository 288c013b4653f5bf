#pragma once
#include <memory>
#include <string>

#include "engine/services/AdKind.h"
#include "engine/services/SandboxAdDisplay.h"
#include "engine/services/SandboxLoadOutcome.h"
#include "engine/services/SandboxProfile.h"
#include "engine/services/SandboxRandom.h"
#include "engine/services/SandboxSchedule.h"

// What the sandbox ad network shares with the ads and views it hands out: the profile, the clock
// of delayed events, the seeded random numbers and the display. Ads hold it, so an ad that outlives its
// network is safe (it simply never advances again).
class SandboxAdContext {
public:
    SandboxAdContext(SandboxProfile profile, std::shared_ptr<SandboxAdDisplay> display);

    const SandboxProfile& profile() const { return profile_; }
    // A new profile for what happens from now on; loads already under way end as they were drawn.
    void SetProfile(SandboxProfile profile) { profile_ = std::move(profile); }
    const SandboxAdKindProfile& kind(AdKind kind) const { return profile_.ad(kind); }
    SandboxSchedule& schedule() { return schedule_; }
    SandboxRandom& random() { return random_; }
    SandboxAdDisplay& display() { return *display_; }

    // Draws how a request ends. An empty unit id is an invalid request (code 1) and a device without
    // internet gets a network error (code 2); otherwise the fill rate decides, and a miss picks one of the
    // profile's load errors by weight.
    SandboxLoadOutcome DrawLoad(AdKind kind, const std::string& adUnitId);

    // In a window, full-screen ads and the consent form wait for the player; headless they end themselves.
    static bool Windowed();

private:
    SandboxProfile profile_;
    std::shared_ptr<SandboxAdDisplay> display_;
    SandboxSchedule schedule_;
    SandboxRandom random_;
};
