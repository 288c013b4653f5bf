#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/services/ConsentRequestParameters.h"
#include "engine/services/ConsentStatus.h"

// A consent update or consent form that went wrong.
struct FormError {
    int code = 0;
    std::string message;
};

// The user-consent SDK. Completions arrive on the main thread with an error, or none on success.
class IConsent {
public:
    using Completion = std::function<void(std::optional<FormError> error)>;

    virtual ~IConsent() = default;

    virtual void Update(const ConsentRequestParameters& parameters, Completion onComplete) = 0;
    virtual bool CanRequestAds() const = 0;
    virtual ConsentStatus Status() const = 0;
    // Shows the consent form when consent is required and not yet given; the completion runs when the
    // form is dismissed, or at once (next frame) when no form was needed.
    virtual void LoadAndShowConsentFormIfRequired(Completion onDismissed) = 0;
    // Forgets the consent given, as a fresh install would.
    virtual void Reset() = 0;
};
