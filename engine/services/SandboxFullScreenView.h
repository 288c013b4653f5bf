#pragma once
#include <string>

#include "engine/services/AdKind.h"

// The full-screen test ad on screen, as the overlay draws it: a countdown, and a close button that
// works once canClose is set.
struct SandboxFullScreenView {
    AdKind kind = AdKind::Interstitial;
    std::string adUnitId;
    double secondsShown = 0;
    double secondsLeft = 0;  // of the ad's length
    bool canClose = false;
    bool paysReward = false;  // a rewarded ad whose reward comes at some point
    bool rewardEarned = false;
};
