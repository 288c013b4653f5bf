#pragma once
#include <string>
#include <vector>

// A test device can pretend to be inside or outside the consent region.
enum class DebugGeography { Disabled, EEA, NotEEA };

// The geography is honoured only on a device whose id is in the test list, as with the real SDK.
struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

// What a consent information update sends along.
struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings debugSettings;
};
