#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"

// Gathers the player's consent for ads: updates the consent information and, where consent is
// required, shows the consent form. Lives beside the ads manager and survives every scene load with it.
class GDPRScript : public Behaviour {
public:
    // The consent test device (32 upper-case hexadecimal digits), deployment data.
    std::string testDeviceId = "33BE2250B43518CCDA7DE426D04EE231";

    bool CanRequestAd() const;
    // onComplete gets the error's message, or nothing when all went well.
    void GatherConsent(std::function<void(std::optional<std::string>)> onComplete);
};
