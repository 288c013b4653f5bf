#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/services/SandboxProfile.h"
#include "engine/services/Services.h"

// A sandbox that does exactly what it is told: every ad fills after 1 s, plays 5 s, never fails to show
// and is never clicked; the consent region is outside; remote values come from the built-in set.
inline SandboxProfile PredictableProfile() {
    SandboxProfile p;
    p.initializationSeconds = 0.5;
    for (AdKind kind :
         {AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen, AdKind::Banner, AdKind::MediumRectangle}) {
        SandboxAdKindProfile& k = p.ad(kind);
        k.fillRate = 1;
        k.latencySeconds = 1;
        k.latencySpreadSeconds = 0;
        k.loadErrors = {{{3, "No fill."}, 1}};
        k.showFailureRate = 0;
        k.adSeconds = 5;
        k.closeButtonSeconds = 5;
        k.clickProbability = 0;
        k.valueMicros = 1000;
    }
    p.rewarded.rewardAtSeconds = 5;
    p.remoteConfig.fetchSeconds = 0;
    p.remoteConfig.pollSeconds = 0.1;
    p.consent.updateSeconds = 0.1;
    p.consent.formSeconds = 1;
    return p;
}

// A headless runtime with fresh sandbox services on a predictable profile.
class ServicesFixture : public ::testing::Test {
protected:
    ServicesFixture() {
        Application::ResetToDefaults();
        Services::Current().UseProfile(PredictableProfile());
    }
    ~ServicesFixture() override { Application::ResetToDefaults(); }

    Services& services() { return Services::Current(); }
    void Use(const SandboxProfile& profile) { services().UseProfile(profile); }

    // Frames of 1/60 s until the condition holds; work done on service threads takes wall-clock time, so
    // each frame also gives it a moment. Bounded: gives up after about five seconds.
    bool RunUntil(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 2500; ++frame) {
            if (condition()) return true;
            rt.Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }

    Runtime rt;
};
