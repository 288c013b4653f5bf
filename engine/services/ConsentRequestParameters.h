#pragma once
#include "engine/services/ConsentDebugSettings.h"

// What a consent information update sends along.
struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings debugSettings;
};
