#pragma once
#include "engine/services/AdError.h"

// One of the errors a sandbox load failure may give, picked in proportion to its weight.
struct SandboxErrorChoice {
    AdError error;
    double weight = 1.0;
};
