/*
 * Runs consent in two asynchronous stages, the update and then, if ads still may not be requested,
 * the form. Both share one callback, called by the stage that ends the run.
 */
#include "game/ads/GDPRScript.h"

#include "engine/services/Services.h"

bool GDPRScript::CanRequestAd() const {
    return Services::Consent().CanRequestAds();
}

void GDPRScript::GatherConsent(std::function<void(std::optional<std::string>)> onComplete) {
    ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    parameters.debugSettings.geography = DebugGeography::EEA;
    parameters.debugSettings.testDeviceHashedIds = {testDeviceId};
    auto done = std::make_shared<std::function<void(std::optional<std::string>)>>(std::move(onComplete));
    Services::Consent().Update(parameters, [done](std::optional<FormError> error) {
        // An update error ends the run with its message; if ads may already be requested, the form
        // is skipped and nothing is reported.
        if (error || Services::Consent().CanRequestAds()) {
            if (*done) (*done)(error ? std::optional<std::string>(error->message) : std::nullopt);
            return;
        }
        Services::Consent().LoadAndShowConsentFormIfRequired([done](std::optional<FormError> dismissError) {
            if (*done)
                (*done)(dismissError ? std::optional<std::string>(dismissError->message) : std::nullopt);
        });
    });
}
