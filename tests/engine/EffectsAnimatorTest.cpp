/*
 * Runs an animator for set stretches of time and checks the spin or pulse it leaves on a
 * transform. In the fixture the component sits on the plane but turns a child object, so a test
 * can tell the carrier from the animated target. Angles add up from one run to the next within a
 * test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/effects/Animator.h"

namespace {

class EffectsAnimatorTest : public ::testing::Test {
protected:
    Runtime rt;
    GameObject* plane = GameObject::Create("plane");
    GameObject* propeller = GameObject::Create("propeller", plane);
    Animator* fan = plane->AddComponent<Animator>();

    void SetUp() override {
        fan->animated = propeller;
        fan->spinAxis = glm::vec3(0, 0, 1);
        fan->degreesPerSecond = 90.0f;
    }
    // The propeller's turn about its axis, in degrees.
    float Turn() const { return glm::degrees(glm::angle(propeller->transform.localRotation)); }
};

TEST_F(EffectsAnimatorTest, SpinsOnlyWhileEnabled) {
    struct Step {
        bool enabled;
        double seconds;
        float turn;
    };
    // At 90 degrees a second, half a second adds 45. The disabled second must add nothing, neither
    // at once nor as a jump on re-enabling, so the last step ends at 90 and not 180.
    const Step steps[] = {
        {true, 0.5, 45.0f},
        {false, 1.0, 45.0f},  // a switched-off propeller stays where it stopped
        {true, 0.5, 90.0f},
    };
    for (const auto& s : steps) {
        fan->SetEnabled(s.enabled);
        rt.RunFor(s.seconds, 60);
        EXPECT_NEAR(Turn(), s.turn, 0.2f);
    }
    EXPECT_EQ(plane->transform.localRotation, glm::quat(1, 0, 0, 0)) << "only the propeller turns";
    const glm::vec3 axis = glm::axis(propeller->transform.localRotation);
    EXPECT_NEAR(axis.z, 1.0f, 1e-4f);
}

TEST_F(EffectsAnimatorTest, SpeedAndTimeScaleApply) {
    // 90 * 2 * 0.25 s = 45 degrees.
    fan->speed = 2.0f;
    rt.RunFor(0.25, 60);
    EXPECT_NEAR(Turn(), 45.0f, 0.2f);
    Time::timeScale = 0.0f;
    rt.RunFor(1.0, 60);
    EXPECT_NEAR(Turn(), 45.0f, 0.2f);
    // The time scale is still zero here, so the further 45 degrees can come from unscaled time
    // alone.
    fan->useUnscaledTime = true;
    rt.RunFor(0.25, 60);
    EXPECT_NEAR(Turn(), 90.0f, 0.2f);
}

TEST_F(EffectsAnimatorTest, PulseBreathesAndRestsWhenSwitchedOff) {
    GameObject* star = GameObject::Create("star");
    star->transform.localScale = glm::vec3(2.0f);
    auto* pulse = star->AddComponent<Animator>();
    pulse->motion = AnimatorMotion::Pulse;
    pulse->pulseScale = 1.5f;
    pulse->pulsesPerSecond = 1.0f;
    // No target is set, so the pulse acts on the star itself. Half of a one-second cycle reaches 2
    // * 1.5 = 3.
    rt.RunFor(0.5, 60);
    EXPECT_NEAR(star->transform.localScale.x, 3.0f, 0.01f);  // the peak of the breath
    rt.RunFor(0.25, 60);
    // No frame runs before the next check, so the call itself must restore the resting scale.
    pulse->SetEnabled(false);
    EXPECT_FLOAT_EQ(star->transform.localScale.x, 2.0f);
}

TEST_F(EffectsAnimatorTest, DestroyedPropellerStopsTheAnimationNotThePlane) {
    rt.RunFor(0.5, 60);
    // The animator must tell a destroyed target from one that was not set: falling back to its own
    // object, as the pulsing star does, would start turning the plane.
    Destroy(propeller);
    rt.RunFor(0.5, 60);
    EXPECT_EQ(plane->transform.localRotation, glm::quat(1, 0, 0, 0));
}

}  // namespace
