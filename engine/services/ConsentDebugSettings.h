#pragma once
#include <string>
#include <vector>

#include "engine/services/DebugGeography.h"

// The geography is honoured only on a device whose id is in the test list, as with the real SDK.
struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};
