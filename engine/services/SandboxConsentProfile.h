#pragma once
#include <string>

// How the sandbox consent SDK answers. Headless, the form answers itself after formSeconds; in a
// window it waits for the player's answer on the overlay.
struct SandboxConsentProfile {
    bool insideConsentRegion = false;  // "region": "inside" or "outside"
    bool answerConsent = true;         // "answer": "consent" or "refuse"; a refusal means no ads
    double updateSeconds = 0.3;
    double formSeconds = 2.0;
    std::string updateError;   // non-empty: every information update fails with this message
    std::string formError;     // non-empty: the form fails to load with this message
    std::string testDeviceId;  // the sandbox device's id; debug geography applies only when it is listed
};
