#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/services/AdError.h"
#include "engine/services/AdKind.h"
#include "engine/services/SandboxErrorChoice.h"

// How the sandbox serves one kind of ad. Times are seconds of real time. Banners and the medium
// rectangle use the load settings, the click probability and the value only.
struct SandboxAdKindProfile {
    double fillRate = 1.0;              // chance that a load gives an ad
    double latencySeconds = 1.0;        // a load completes after this...
    double latencySpreadSeconds = 0.0;  // ...plus up to this much more, drawn evenly
    std::vector<SandboxErrorChoice> loadErrors = {{{3, "No fill."}, 1.0}};
    double showFailureRate = 0.0;  // chance that Show fails with showError
    AdError showError = {0, "The ad failed to show."};
    double adSeconds = 5.0;                 // how long a shown ad plays; headless, it then closes itself
    double closeButtonSeconds = 5.0;        // when the overlay's close button starts to work
    std::optional<double> rewardAtSeconds;  // rewarded only: when the reward is earned; none: never
    double clickProbability = 0.0;          // chance that an impression gets a click
    double expirySeconds = 3600.0;          // a loaded ad that waits longer can no longer show
    int64_t valueMicros = 0;                // what each impression earns

    static SandboxAdKindProfile BuiltIn(AdKind kind);
};
