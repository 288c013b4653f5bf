#pragma once
#include <string>

// Whether a mediation adapter finished starting when the ad network reported itself initialised.
enum class AdapterState { NotReady, Ready };

// One mediation adapter in the ad network's initialisation report.
struct AdapterStatus {
    std::string name;
    AdapterState state = AdapterState::Ready;
    std::string description;
};
