#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/services/SandboxConsent.h"
#include "tests/engine/ServicesTestSupport.h"

namespace {

class ServicesConsentTest : public ServicesFixture {
protected:
    // Runs the consent gathering of the game: update, then the form if needed. Returns the error
    // message that reached the end, or none.
    std::optional<std::string> Gather(const ConsentRequestParameters& parameters = {}) {
        std::optional<std::string> message;
        bool finished = false;
        IConsent& consent = Services::Consent();
        consent.Update(parameters, [&](std::optional<FormError> error) {
            if (error || consent.CanRequestAds()) {
                if (error) message = error->message;
                finished = true;
                return;
            }
            consent.LoadAndShowConsentFormIfRequired([&](std::optional<FormError> formError) {
                if (formError) message = formError->message;
                finished = true;
            });
        });
        rt.RunFor(3);
        EXPECT_TRUE(finished);
        return message;
    }
};

TEST_F(ServicesConsentTest, RegionAndAnswerDecideWhetherAdsMayBeRequested) {
    struct Case {
        const char* name;
        bool inside;
        bool answer;
        std::string updateError;
        std::string formError;
        ConsentStatus status;
        bool canRequestAds;
        std::optional<std::string> message;
        int forms;
    };
    const Case cases[] = {
        {"outside the region", false, true, "", "", ConsentStatus::NotRequired, true, std::nullopt, 0},
        {"inside, consent given", true, true, "", "", ConsentStatus::Obtained, true, std::nullopt, 1},
        {"inside, consent refused", true, false, "", "", ConsentStatus::Obtained, false, std::nullopt, 1},
        {"update fails", true, true, "Network unavailable.", "", ConsentStatus::Unknown, false,
         "Network unavailable.", 0},
        {"form fails", true, true, "", "The form could not load.", ConsentStatus::Required, false,
         "The form could not load.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SandboxProfile p = PredictableProfile();
        p.consent.insideConsentRegion = c.inside;
        p.consent.answerConsent = c.answer;
        p.consent.updateError = c.updateError;
        p.consent.formError = c.formError;
        Use(p);
        EXPECT_EQ(Gather(), c.message);
        EXPECT_EQ(Services::Consent().Status(), c.status);
        EXPECT_EQ(Services::Consent().CanRequestAds(), c.canRequestAds);
        EXPECT_EQ(services().sandboxConsent().formsShown(), c.forms);
    }
}

TEST_F(ServicesConsentTest, TheDebugGeographyCountsOnlyOnAListedTestDevice) {
    ConsentRequestParameters eea;
    eea.debugSettings.geography = DebugGeography::EEA;
    eea.debugSettings.testDeviceHashedIds = {"0123456789ABCDEF0123456789ABCDEF"};

    Gather(eea);  // this device is not a test device: the profile's region (outside) stands
    EXPECT_EQ(Services::Consent().Status(), ConsentStatus::NotRequired);

    SandboxProfile p = PredictableProfile();
    p.consent.testDeviceId = "0123456789ABCDEF0123456789ABCDEF";
    Use(p);
    Gather(eea);
    EXPECT_EQ(Services::Consent().Status(), ConsentStatus::Obtained);
    EXPECT_EQ(services().sandboxConsent().formsShown(), 1);
}

TEST_F(ServicesConsentTest, InAWindowTheFormWaitsForThePlayersAnswer) {
    rt.SetHeadless(false);
    SandboxProfile p = PredictableProfile();
    p.consent.insideConsentRegion = true;
    Use(p);
    IConsent& consent = Services::Consent();
    bool dismissed = false;
    consent.Update({}, [&](std::optional<FormError>) {
        consent.LoadAndShowConsentFormIfRequired([&](std::optional<FormError>) { dismissed = true; });
    });
    rt.RunFor(10);
    EXPECT_FALSE(dismissed);
    ASSERT_TRUE(Services::AdDisplay().ConsentForm());
    EXPECT_TRUE(Services::AdDisplay().AnswerConsentForm(false));
    EXPECT_TRUE(dismissed);
    EXPECT_FALSE(Services::AdDisplay().ConsentForm());
    EXPECT_FALSE(consent.CanRequestAds());
    EXPECT_FALSE(Services::AdDisplay().AnswerConsentForm(true));  // no form up any more
}

TEST_F(ServicesConsentTest, GivenConsentIsNotAskedAgainUntilReset) {
    SandboxProfile p = PredictableProfile();
    p.consent.insideConsentRegion = true;
    Use(p);
    Gather();
    Gather();
    EXPECT_EQ(services().sandboxConsent().formsShown(), 1);
    Services::Consent().Reset();
    EXPECT_FALSE(Services::Consent().CanRequestAds());
    Gather();
    EXPECT_EQ(services().sandboxConsent().formsShown(), 2);
}

}  // namespace
