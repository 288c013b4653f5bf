/*
 * Moves the consent status from Unknown to NotRequired or Required through Update, and from
 * Required to Obtained through an answered form. Update has to complete before a form can be
 * shown, since the form opens only while the status is Required. Completions run from the
 * schedule, except a shown form's, which AnswerForm calls directly. AnswerForm serves both the
 * overlay and the timed headless answer.
 */
#include "engine/services/SandboxConsent.h"

#include <algorithm>

#include "engine/core/ErrorBoundary.h"
#include "engine/services/SandboxAdContext.h"

SandboxConsent::SandboxConsent(SandboxConsentProfile profile, std::shared_ptr<SandboxAdDisplay> display)
    : profile_(std::move(profile)), display_(std::move(display)) {}

bool SandboxConsent::InsideRegion(const ConsentRequestParameters& parameters) const {
    const ConsentDebugSettings& debug = parameters.debugSettings;
    const auto& ids = debug.testDeviceHashedIds;
    // Debug geography overrides the profile only for a listed device: with the id listed and EEA
    // set, the answer is inside even when insideConsentRegion is false.
    const bool testDevice = !profile_.testDeviceId.empty() &&
                            std::find(ids.begin(), ids.end(), profile_.testDeviceId) != ids.end();
    if (testDevice && debug.geography == DebugGeography::EEA) return true;
    if (testDevice && debug.geography == DebugGeography::NotEEA) return false;
    return profile_.insideConsentRegion;
}

void SandboxConsent::Update(const ConsentRequestParameters& parameters, Completion onComplete) {
    ++updates_;
    const bool inside = InsideRegion(parameters);
    std::weak_ptr<SandboxConsent> weak = weak_from_this();
    // The region is fixed when Update is called, but updateError is read when the task runs, so a
    // profile switched in between decides whether it fails. On an error the status stays as it
    // was.
    schedule_.After(profile_.updateSeconds, [weak, inside, onComplete = std::move(onComplete)] {
        auto self = weak.lock();
        if (!self) return;
        std::optional<FormError> error;
        if (!self->profile_.updateError.empty())
            error = FormError{1, self->profile_.updateError};
        else if (!inside)
            self->status_ = ConsentStatus::NotRequired;
        else if (self->status_ != ConsentStatus::Obtained)
            self->status_ = ConsentStatus::Required;
        if (onComplete) onComplete(error);
    });
}

bool SandboxConsent::CanRequestAds() const {
    // Obtained means only that the form was answered, so a refusal still has to be told apart by
    // consented_.
    return status_ == ConsentStatus::NotRequired || (status_ == ConsentStatus::Obtained && consented_);
}

void SandboxConsent::LoadAndShowConsentFormIfRequired(Completion onDismissed) {
    std::weak_ptr<SandboxConsent> weak = weak_from_this();
    // Even the immediate outcomes go through the schedule, so the caller never gets its callback
    // inside its own call. The callback is dropped if this object is gone by then.
    auto finishLater = [this, weak](Completion done, std::optional<FormError> error) {
        schedule_.After(0, [weak, done = std::move(done), error] {
            if (weak.lock() && done) done(error);
        });
    };
    if (status_ != ConsentStatus::Required) return finishLater(std::move(onDismissed), std::nullopt);
    if (!profile_.formError.empty())
        return finishLater(std::move(onDismissed), FormError{2, profile_.formError});
    if (formOpen_)
        return finishLater(std::move(onDismissed), FormError{3, "The consent form is already showing."});

    formOpen_ = true;
    formOpenedAt_ = SandboxSchedule::Now();
    formDismissed_ = std::move(onDismissed);
    ++formsShown_;
    display_->PresentConsentForm(shared_from_this());
    if (!SandboxAdContext::Windowed()) {
        // Copied when the form opens, so switching profiles does not change the answer of a form
        // already up.
        const bool answer = profile_.answerConsent;
        autoAnswer_ = schedule_.After(profile_.formSeconds, [weak, answer] {
            if (auto self = weak.lock()) self->AnswerForm(answer);
        });
    }
}

std::optional<SandboxConsentFormView> SandboxConsent::FormView() const {
    if (!formOpen_) return std::nullopt;
    SandboxConsentFormView view;
    view.secondsShown = SandboxSchedule::Now() - formOpenedAt_;
    return view;
}

bool SandboxConsent::AnswerForm(bool consent) {
    if (!formOpen_) return false;
    // The dismissal callback may drop the last outside reference to this object.
    auto keep = shared_from_this();
    // The form is closed and the answer stored before the callback runs, so it can call
    // CanRequestAds or ask for the form again and see the new state.
    formOpen_ = false;
    schedule_.Cancel(autoAnswer_);
    status_ = ConsentStatus::Obtained;
    consented_ = consent;
    Completion done = std::move(formDismissed_);
    formDismissed_ = nullptr;
    if (done) ErrorBoundary::Run("consent form dismissed", [&] { done(std::nullopt); });
    return true;
}

void SandboxConsent::Reset() {
    // Unknown forbids ads, and no form opens until an Update finds consent required again.
    status_ = ConsentStatus::Unknown;
    consented_ = false;
}
