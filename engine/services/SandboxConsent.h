#pragma once
#include <memory>
#include <optional>

#include "engine/core/Subsystem.h"
#include "engine/services/IConsent.h"
#include "engine/services/SandboxAdDisplay.h"
#include "engine/services/SandboxConsentFormView.h"
#include "engine/services/SandboxConsentProfile.h"
#include "engine/services/SandboxSchedule.h"

// The consent SDK of the sandbox. Inside the consent region consent is required until the form has been
// answered; outside it is not required. A refusal leaves ads forbidden for the run. Consent is kept in
// memory only, so every run (and every test) starts from Unknown.
class SandboxConsent final : public IConsent,
                             public Subsystem,
                             public std::enable_shared_from_this<SandboxConsent> {
public:
    SandboxConsent(SandboxConsentProfile profile, std::shared_ptr<SandboxAdDisplay> display);

    void Update(const ConsentRequestParameters& parameters, Completion onComplete) override;
    bool CanRequestAds() const override;
    ConsentStatus Status() const override { return status_; }
    void LoadAndShowConsentFormIfRequired(Completion onDismissed) override;
    void Reset() override;

    void BeginFrame() override { schedule_.RunDue(); }
    // How the SDK answers from now on (a tester switching profiles); the consent given stays.
    void SetProfile(SandboxConsentProfile profile) { profile_ = std::move(profile); }

    // --- the overlay
    std::optional<SandboxConsentFormView> FormView() const;
    bool AnswerForm(bool consent);

    int updateCount() const { return updates_; }
    int formsShown() const { return formsShown_; }

private:
    bool InsideRegion(const ConsentRequestParameters& parameters) const;

    SandboxConsentProfile profile_;
    std::shared_ptr<SandboxAdDisplay> display_;
    SandboxSchedule schedule_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool consented_ = false;
    bool formOpen_ = false;
    double formOpenedAt_ = 0;
    Completion formDismissed_;
    SandboxSchedule::TaskId autoAnswer_ = 0;
    int updates_ = 0;
    int formsShown_ = 0;
};
