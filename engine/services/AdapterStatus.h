#pragma once
#include <string>

#include "engine/services/AdapterState.h"

// One mediation adapter in the ad network's initialisation report.
struct AdapterStatus {
    std::string name;
    AdapterState state = AdapterState::Ready;
    std::string description;
};
