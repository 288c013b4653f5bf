/*
 * Flies planes and a helicopter through a simulated scene by setting throttle, stick and brake
 * fields, then checks speed, height, attitude and heading against broad bounds. Fly is the usual
 * driver: it can call a pilot function before a frame, so the input can react to the readouts left
 * by the previous one. One fixture starts with an empty scene and a second, derived from it, adds
 * a plane already in flight. The runtime, MakePlane and the helpers that look up a plane's body,
 * position and heading come from FlightTestScene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "engine/flight/FlightController.h"
#include "engine/flight/FlightInputAxes.h"
#include "tests/engine/FlightTestScene.h"

namespace {

class FlightControllerTest : public ::testing::Test, public FlightTestScene {
protected:
    // Runs `seconds` at 60 frames a second, calling `pilot` before every frame.
    void Fly(double seconds, const std::function<void()>& pilot = {}) {
        // Rounding keeps 0.05 s at three frames and 1/60 s at one, even if the product falls just
        // below a whole number and would be cut down.
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds * 60.0)); ++frame) {
            // An empty std::function throws when called, so the default argument needs this test.
            if (pilot) pilot();
            runtime.RunFrames(1);
        }
    }
};

}  // namespace

TEST_F(FlightControllerTest, ThrottleSpeedsThePlaneUpAlongTheRunway) {
    FlightController* plane = MakePlane();
    Fly(1.0);
    EXPECT_TRUE(plane->isGrounded());
    EXPECT_LT(plane->forwardSpeed(), 0.1f);  // idle engine: it stays put
    EXPECT_NEAR(plane->altitude(), 0.0f, 0.1f);

    plane->throttle = 1.0f;
    float last = plane->forwardSpeed();
    for (int second = 0; second < 3; ++second) {
        Fly(1.0);
        // The gain is required in each of the three seconds, so a short burst of speed that then
        // levels off would fail.
        EXPECT_GT(plane->forwardSpeed(), last + 3.0f);
        last = plane->forwardSpeed();
    }
    EXPECT_TRUE(plane->isGrounded());  // no pull, no lift-off
    EXPECT_NEAR(plane->altitude(), 0.0f, 0.15f);
    EXPECT_NEAR(plane->rollAngle(), 0.0f, 0.5f);
    // Forward is -Z, so this means more than 20 units travelled, while x near zero shows that the
    // plane kept straight.
    EXPECT_LT(PositionOf(plane).z, -20.0f);
    EXPECT_NEAR(PositionOf(plane).x, 0.0f, 0.05f);
}

TEST_F(FlightControllerTest, BrakesStopTheRollSooner) {
    float stopDistance[2];
    for (int braking = 0; braking < 2; ++braking) {
        FlightController* plane = MakePlane(1.0f, 20.0f);
        plane->brake = braking ? 1.0f : 0.0f;
        Fly(8.0);
        stopDistance[braking] = -PositionOf(plane).z;
        if (braking) {
            EXPECT_LT(plane->forwardSpeed(), 0.01f);
        }
        // The plane is removed, and a frame run, before the next is made, so the coasting and the
        // braked run do not share the runway.
        runtime.Destroy(plane->gameObject());
        runtime.RunFrames(1);
    }
    // The distance follows from speed squared over twice the deceleration: 400 / 12.8 = 31. The
    // limit of 50 leaves room for the model's other effects.
    EXPECT_LT(stopDistance[1], 50.0f);  // 20 m/s at 6.4 m/s² is 31 m
    EXPECT_GT(stopDistance[0], 2.0f * stopDistance[1]);
}

TEST_F(FlightControllerTest, TakesOffFromTheRunwayWhenPulledUpAtSpeed) {
    FlightController* plane = MakePlane();
    plane->throttle = 1.0f;
    float liftOffSpeed = 0.0f;
    double seconds = 0.0;
    // The time limit ends the loop if the plane fails to climb, so the checks below fail instead
    // of the test hanging.
    while (plane->altitude() < 20.0f && seconds < 20.0) {
        // The pilot pulls fully above 26 while the nose is below 10 degrees and lets go otherwise,
        // which keeps the climb shallow.
        plane->pitchInput = plane->forwardSpeed() > 26.0f && plane->pitchAngle() < 10.0f ? 1.0f : 0.0f;
        // Overwritten on every grounded pass, so it ends up holding the last speed read on the
        // runway.
        if (plane->isGrounded()) liftOffSpeed = plane->forwardSpeed();
        Fly(1.0 / 60.0);
        seconds += 1.0 / 60.0;
    }
    EXPECT_GT(plane->altitude(), 20.0f);
    EXPECT_LT(seconds, 15.0);
    EXPECT_FALSE(plane->isGrounded());
    EXPECT_GT(liftOffSpeed, 24.0f);  // not before flying speed
    EXPECT_GT(plane->forwardSpeed(), plane->stallSpeed);
}

class FlightInTheAirTest : public FlightControllerTest {
protected:
    // The base classes are built before this initialiser runs, so the scene is ready for
    // MakePlane. A plane made at height 300 reads an altitude of 299, the figure used in the tests
    // below.
    FlightController* plane = MakePlane(300.0f, 40.0f);
    void SetUp() override { plane->throttle = 0.6f; }
};

TEST_F(FlightInTheAirTest, LevelFlightHoldsHeightAndPullingUpClimbs) {
    Fly(1.0);
    float start = plane->altitude();
    Fly(5.0);
    EXPECT_NEAR(plane->altitude(), start, 5.0f);
    EXPECT_NEAR(plane->altitude(), 299.0f, 8.0f);

    // One second of full pull followed by a centred stick: the later gain of 30 must come from the
    // raised flight path, not from pulling on.
    Fly(1.0, [&] { plane->pitchInput = 1.0f; });
    EXPECT_GT(plane->pitchAngle(), 15.0f);
    Fly(4.0, [&] { plane->pitchInput = 0.0f; });
    EXPECT_GT(plane->altitude(), start + 30.0f);
    EXPECT_FALSE(plane->isStalling());
}

TEST_F(FlightInTheAirTest, RollBanksAndTheBankTurnsTheHeading) {
    struct Case {
        float roll;
        float sign;
    };
    float x = 0.0f;
    for (Case c : {Case{1.0f, 1.0f}, Case{-1.0f, -1.0f}}) {
        // The planes start 500 units apart along X, which keeps them clear of each other and of
        // the fixture's own plane.
        FlightController* p = MakePlane(300.0f, 40.0f, false, x += 500.0f);
        p->throttle = 0.6f;
        // Levelling is turned off because it would take the bank out during the four seconds in
        // which the bank is meant to turn the heading.
        p->autoRollLevel = 0.0f;
        Fly(0.4, [&] { p->rollInput = c.roll; });
        Fly(0.05, [&] { p->rollInput = 0.0f; });
        // Multiplying by the sign lets one pair of bounds serve both the left and the right roll.
        EXPECT_GT(p->rollAngle() * c.sign, 20.0f) << c.roll;
        EXPECT_LT(p->rollAngle() * c.sign, 60.0f) << c.roll;
        Fly(4.0);
        EXPECT_GT(HeadingOf(p) * c.sign, 30.0f) << c.roll;  // a right bank turns right
        EXPECT_NEAR(p->altitude(), 299.0f, 25.0f) << c.roll;
        runtime.Destroy(p->gameObject());
    }
    // With the stick centred the wings come back to level by themselves.
    Fly(0.4, [&] { plane->rollInput = 1.0f; });
    Fly(5.0, [&] { plane->rollInput = 0.0f; });
    EXPECT_NEAR(plane->rollAngle(), 0.0f, 3.0f);
}

TEST_F(FlightInTheAirTest, TooSlowItStallsAndTheNoseDrops) {
    FlightController* slow = MakePlane(300.0f, 10.0f, false, 100.0f);
    slow->throttle = 0.0f;
    Fly(0.1);
    // It starts at 10 with an idle engine, and the stick is not touched, so the nose drop that
    // follows is the stall's doing.
    EXPECT_TRUE(slow->isStalling());
    Fly(3.0);
    EXPECT_LT(slow->pitchAngle(), -20.0f);
    EXPECT_LT(slow->altitude(), 290.0f);
    // Diving, it gathers speed and flies again.
    Fly(4.0);
    EXPECT_GT(slow->forwardSpeed(), slow->stallSpeed);
    EXPECT_FALSE(slow->isStalling());
}

TEST_F(FlightInTheAirTest, SwitchedOffThePlaneFallsUnderGravity) {
    Fly(0.5);
    // This switches off the controller but not the body, which goes on falling: 0.5 * 9.81 * 2² =
    // 19.6 down, at a final speed of 19.6. The tolerance allows for vertical motion picked up
    // beforehand.
    plane->SetEnabled(false);
    float start = PositionOf(plane).y;
    Fly(2.0);
    float drop = start - PositionOf(plane).y;
    EXPECT_NEAR(drop, 0.5f * 9.81f * 4.0f, 1.5f);
    EXPECT_NEAR(BodyOf(plane).velocity.y, -2.0f * 9.81f, 0.5f);
}

TEST_F(FlightInTheAirTest, AKinematicBodyIsLeftWhereTheGamePutsIt) {
    Rigidbody& body = BodyOf(plane);
    body.isKinematic = true;
    body.useGravity = false;
    body.velocity = glm::vec3(0.0f);
    glm::vec3 start = PositionOf(plane);
    plane->pitchInput = 1.0f;
    Fly(1.0);
    // Exact equality, since even a slight push from the pulled stick would be wrong here. The
    // altitude readout must keep working all the same.
    EXPECT_EQ(PositionOf(plane), start);
    EXPECT_EQ(body.velocity, glm::vec3(0.0f));
    EXPECT_NEAR(plane->altitude(), 299.0f, 0.01f);
}

TEST_F(FlightInTheAirTest, WithoutGravityTheWingsDoNotCarryItUpward) {
    BodyOf(plane).useGravity = false;  // a level that starts floating
    Fly(3.0);
    // With no weight to balance it, ordinary lift would carry the plane up, so staying within 1
    // unit for three seconds shows that it is held back.
    EXPECT_NEAR(plane->altitude(), 299.0f, 1.0f);
    EXPECT_GT(plane->forwardSpeed(), 30.0f);
}

TEST_F(FlightInTheAirTest, TurbulenceShakesHarderWithIntensityAndWithSpeed) {
    struct Case {
        float intensity, speed;
    };
    float x = 0.0f;
    // Measures roughness by adding up the size of every roll change, since swings to left and
    // right would cancel in the final angle. A fresh plane for each call keeps one case from
    // disturbing the next.
    auto shake = [&](Case c) {
        FlightController* p = MakePlane(300.0f, 40.0f, false, x += 100.0f);
        p->throttle = 0.6f;
        p->turbulenceIntensity = c.intensity;
        p->turbulenceSpeed = c.speed;
        float travel = 0.0f, last = p->rollAngle();
        Fly(3.0, [&] {
            travel += std::abs(p->rollAngle() - last);
            last = p->rollAngle();
        });
        runtime.Destroy(p->gameObject());
        return travel;  // degrees of roll swung through
    };
    // The turbulence speed is 2 here, so the calm result shows that zero intensity is enough to
    // switch the shaking off.
    float calm = shake({0.0f, 2.0f});
    float base = shake({3.0f, 1.0f});
    EXPECT_LT(calm, 0.5f);
    EXPECT_GT(base, 5.0f);
    // Doubling either the intensity or the speed alone must give over one and a half times the
    // base travel.
    EXPECT_GT(shake({6.0f, 1.0f}), base * 1.5f);
    EXPECT_GT(shake({3.0f, 2.0f}), base * 1.5f);
}

TEST(FlightDeterminismTest, TheSameInputsAndFrameTimesFlyTheSamePath) {
    auto flight = [] {
        // Each flight gets its own scene and runtime, so the second starts from the same state as
        // the first.
        FlightTestScene scene;
        FlightController* p = scene.MakePlane();
        p->throttle = 1.0f;
        p->turbulenceIntensity = 2.0f;
        p->turbulenceSpeed = 1.5f;
        for (int frame = 0; frame < 600; ++frame) {
            p->pitchInput = p->forwardSpeed() > 26.0f ? 0.6f : 0.0f;
            p->rollInput = frame > 400 ? 0.3f : 0.0f;
            // Every third frame lasts 1/45 s and the others 1/60 s, so the match must hold for
            // uneven frame times too.
            scene.runtime.Step(frame % 3 ? 1.0 / 60.0 : 1.0 / 45.0);
        }
        return FlightTestScene::PositionOf(p);
    };
    glm::vec3 first = flight();
    glm::vec3 second = flight();
    EXPECT_EQ(first, second);
    // Guards against an empty match: two planes that stayed on the runway would also be equal.
    EXPECT_GT(first.y, 5.0f);
}

TEST_F(FlightControllerTest, HelicopterHoversClimbsAndTurnsOnTheSpot) {
    FlightController* heli = MakePlane(1.0f, 0.0f, true);
    heli->throttle = 1.0f;
    Fly(5.0);
    EXPECT_GT(heli->altitude(), 15.0f);
    // It climbs without the forward speed a plane needs, so the stall rule must not apply to it.
    EXPECT_FALSE(heli->isStalling());

    heli->throttle = heli->hoverThrottle;
    Fly(2.0);  // settles
    float hover = heli->altitude();
    // For the helicopter, roll input turns the heading directly, while height and ground position
    // must hardly change.
    Fly(2.0, [&] { heli->rollInput = 1.0f; });
    EXPECT_NEAR(heli->altitude(), hover, 1.0f);
    EXPECT_GT(HeadingOf(heli), 90.0f);  // turned right on the spot
    glm::vec3 p = PositionOf(heli);
    EXPECT_LT(glm::length(glm::vec2(p.x, p.z)), 3.0f);

    Fly(3.0, [&] {
        heli->rollInput = 0.0f;
        heli->pitchInput = -1.0f;  // nose down: forward
    });
    EXPECT_GT(heli->forwardSpeed(), 10.0f);
    EXPECT_LT(heli->pitchAngle(), -5.0f);

    heli->pitchInput = 0.0f;
    heli->throttle = 0.0f;
    Fly(8.0);
    EXPECT_TRUE(heli->isGrounded());
    EXPECT_LT(heli->forwardSpeed(), 2.0f);
}

TEST_F(FlightControllerTest, AltitudeIgnoresThePlanesOwnCollidersAndTriggers) {
    FlightController* plane = MakePlane(101.0f);
    // A kinematic body stays put, so a change in altitude could come only from what the downward
    // measurement hits.
    BodyOf(plane).isKinematic = true;
    GameObject* gear = runtime.CreateObject("gear", plane->gameObject());
    // The gear box spans 0.6 to 1.0 below the plane's origin, right in the path of that
    // measurement.
    gear->transform.localPosition = {0.0f, -0.8f, 0.0f};
    gear->AddComponent<BoxCollider>()->size = {0.5f, 0.4f, 0.5f};
    GameObject* checkpoint = runtime.CreateObject("checkpoint");
    checkpoint->transform.SetPosition({0.0f, 50.0f, 0.0f});
    auto* volume = checkpoint->AddComponent<BoxCollider>();
    // The trigger reaches from y = 40 to 60 directly under the plane. If it counted as ground, the
    // altitude would read about 40 instead of 100.
    volume->size = glm::vec3(20.0f);
    volume->isTrigger = true;
    runtime.RunFrames(2);
    EXPECT_NEAR(plane->altitude(), 100.0f, 0.01f);

    // The readouts stay at zero just until the next frame measures them again, so the zero checks
    // must come before RunFrames.
    plane->ClearReadouts();
    EXPECT_EQ(plane->altitude(), 0.0f);
    EXPECT_EQ(plane->forwardSpeed(), 0.0f);
    runtime.RunFrames(1);
    EXPECT_NEAR(plane->altitude(), 100.0f, 0.01f);
}

TEST_F(FlightControllerTest, ReadsThePilotsStickFromTheFlightAxes) {
    FlightController* plane = MakePlane(300.0f, 40.0f);
    // With this flag the controller fills rollInput from the shared axes, so the test sets the
    // stick there and not on the plane.
    plane->useFlightInputAxes = true;
    FlightInputAxes::Current().SetStick({1.0f, 0.0f});
    runtime.RunFrames(2);  // the first frame is shorter than a physics step
    EXPECT_FLOAT_EQ(plane->rollInput, 1.0f);
    Fly(0.5);
    EXPECT_GT(plane->rollAngle(), 15.0f);
}

TEST_F(FlightControllerTest, WithoutARigidbodyItSaysSoOnceAndDoesNothing) {
    // Created before the component, so that an error logged as early as AddComponent would be
    // counted too.
    LogCapture log;
    GameObject* glider = runtime.CreateObject("glider");
    auto* controller = glider->AddComponent<FlightController>();
    controller->throttle = 1.0f;
    // A full second covers many frames, so an error repeated per frame would push the count past
    // 1.
    runtime.RunFor(1.0);
    int errors = 0;
    for (const LogLine& line : log.Lines())
        errors += line.level == LogLevel::Error && line.channel == "flight";
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(glider->transform.position(), glm::vec3(0.0f));
}

TEST_F(FlightControllerTest, NonsenseInputsFlyAsCentredOrClamped) {
    FlightController* plane = MakePlane(300.0f, 40.0f);
    plane->throttle = std::nanf("");
    plane->pitchInput = 50.0f;
    plane->rollInput = -std::numeric_limits<float>::infinity();
    plane->brake = -3.0f;
    Fly(1.0);
    glm::vec3 p = PositionOf(plane);
    // A sum is not finite if any of its terms is NaN or infinite, so one check covers the three
    // coordinates.
    EXPECT_TRUE(std::isfinite(p.x + p.y + p.z));
    EXPECT_TRUE(std::isfinite(plane->rollAngle()));
    EXPECT_GT(plane->pitchAngle(), 20.0f);  // 50 is full back stick
}
