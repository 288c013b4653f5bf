#pragma once
#include <optional>

#include "engine/services/AdError.h"

// How one sandbox ad request ends: after how long, and with an ad (no error) or an error.
struct SandboxLoadOutcome {
    double delaySeconds = 0;
    std::optional<AdError> error;
};
