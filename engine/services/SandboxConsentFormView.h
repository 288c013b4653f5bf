#pragma once
#include <string>

// The consent form on screen, with its two answers.
struct SandboxConsentFormView {
    std::string title = "Your privacy";
    std::string message =
        "Hangar 24 and its ad partners would like to use data from this device to show ads that suit you.";
    std::string consentButton = "Consent";
    std::string refuseButton = "Do not consent";
    double secondsShown = 0;
};
