#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/flight/FlightController.h"
#include "tests/engine/FlightTestScene.h"

namespace {

// The stick asks for an attitude: a bank, a climb or a dive, each with its limit; the plane turns by
// its bank, levels itself when let go and keeps off the ground and under a ceiling.
class FlightAttitudeHandlingTest : public ::testing::Test, public FlightTestScene {
protected:
    FlightController* Airborne(float height, float speed, float x = 0.0f) {
        FlightController* p = MakePlane(height, speed, false, x);
        p->attitudeHandling = true;
        p->throttle = 0.7f;
        return p;
    }
    // Runs `seconds` at 60 frames a second with the stick held, calling `watch` after every frame.
    void Hold(FlightController* p, float pitch, float roll, double seconds,
              const std::function<void()>& watch = {}) {
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds * 60.0)); ++frame) {
            p->pitchInput = pitch;
            p->rollInput = roll;
            runtime.RunFrames(1);
            if (watch) watch();
        }
    }
};

TEST_F(FlightAttitudeHandlingTest, AHeldStickBanksToItsShareOfTheLimitAndTurnsWithTheHeightHeld) {
    struct Case {
        float roll;
        float bank;
    };
    float x = 0.0f;
    for (Case c : {Case{1.0f, 60.0f}, Case{-1.0f, -60.0f}, Case{0.5f, 30.0f}}) {
        FlightController* p = Airborne(300.0f, 45.0f, x += 600.0f);
        float steepest = 0.0f;
        auto watch = [&] { steepest = std::max(steepest, std::abs(p->rollAngle())); };
        Hold(p, 0.0f, c.roll, 2.0, watch);
        EXPECT_GT(HeadingOf(p) * c.bank / std::abs(c.bank), 15.0f) << "a right bank turns right";
        Hold(p, 0.0f, c.roll, 4.0, watch);
        EXPECT_NEAR(p->rollAngle(), c.bank, 3.0f) << c.roll;
        EXPECT_LT(steepest, std::abs(c.bank) + 5.0f) << "never rolls on past the bank asked for";
        EXPECT_NEAR(p->altitude(), 299.0f, 15.0f) << c.roll;
        runtime.Destroy(p->gameObject());
    }
}

TEST_F(FlightAttitudeHandlingTest, LetGoTheWingsAndTheNoseComeLevelWithinTwoSeconds) {
    FlightController* p = Airborne(300.0f, 45.0f);
    Hold(p, 1.0f, 1.0f, 2.0);
    ASSERT_GT(p->rollAngle(), 45.0f);
    ASSERT_GT(p->pitchAngle(), 20.0f);
    Hold(p, 0.0f, 0.0f, 2.0);
    EXPECT_NEAR(p->rollAngle(), 0.0f, 4.0f);
    EXPECT_NEAR(p->pitchAngle(), 0.0f, 4.0f);
}

TEST_F(FlightAttitudeHandlingTest, ClimbAndDiveStopAtTheirLimits) {
    struct Case {
        float pitch;
        float limit;
    };
    float x = 0.0f;
    for (Case c : {Case{1.0f, 35.0f}, Case{-1.0f, -45.0f}, Case{-0.5f, -22.5f}}) {
        FlightController* p = Airborne(600.0f, 50.0f, x += 600.0f);
        p->throttle = 1.0f;
        float furthest = 0.0f;
        Hold(p, c.pitch, 0.0f, 2.5, [&] {
            if (std::abs(p->pitchAngle()) > std::abs(furthest)) furthest = p->pitchAngle();
        });
        EXPECT_NEAR(furthest, c.limit, 3.0f) << c.pitch;
        runtime.Destroy(p->gameObject());
    }
}

TEST_F(FlightAttitudeHandlingTest, UnderACeilingTheNoseIsEasedDownShortOfIt) {
    FlightController* p = Airborne(300.0f, 50.0f);
    p->throttle = 1.0f;
    p->hasCeiling = true;
    p->ceilingElevation = 450.0f;
    float highest = 0.0f;
    Hold(p, 1.0f, 0.0f, 40.0, [&] { highest = std::max(highest, p->elevation()); });
    EXPECT_LT(highest, 465.0f);
    EXPECT_GT(p->elevation(), 400.0f) << "it climbed, and levelled off near the ceiling";
    EXPECT_NEAR(p->pitchAngle(), 0.0f, 5.0f);
}

TEST_F(FlightAttitudeHandlingTest, ADiveIsEasedOutOverTheGroundButAnApproachMayLand) {
    // At cruising speed a held dive never reaches the ground.
    FlightController* fast = Airborne(80.0f, 50.0f);
    float lowest = 1e9f;
    Hold(fast, -1.0f, 0.0f, 12.0, [&] { lowest = std::min(lowest, fast->altitude()); });
    EXPECT_GT(lowest, 5.0f);
    EXPECT_FALSE(fast->isGrounded());
    runtime.Destroy(fast->gameObject());

    // Slow, with the throttle back, the stick glides it down onto the runway.
    FlightController* slow = Airborne(40.0f, 27.0f, 600.0f);
    slow->throttle = 0.2f;
    bool landed = false;
    Hold(slow, -1.0f, 0.0f, 20.0, [&] { landed = landed || slow->isGrounded(); });
    EXPECT_TRUE(landed);
}

TEST_F(FlightAttitudeHandlingTest, LevelFlightTowardRisingGroundClimbsOverIt) {
    // A plateau 90 m high starts 800 m ahead of a plane flying level at 60 m with the stick centred.
    GameObject* plateau = runtime.CreateObject("plateau");
    auto* box = plateau->AddComponent<BoxCollider>();
    box->size = {4000.0f, 90.0f, 1500.0f};
    plateau->transform.SetPosition({0.0f, 45.0f, -800.0f - 750.0f});
    struct Case {
        float lookAhead;
        bool clears;
    };
    float x = 0.0f;
    for (Case c : {Case{2.0f, true}, Case{0.0f, false}}) {
        FlightController* p = Airborne(60.0f, 50.0f, x += 600.0f);
        p->terrainLookAhead = c.lookAhead;
        float lowestOver = 1e9f;
        Hold(p, 0.0f, 0.0f, 25.0, [&] {
            if (PositionOf(p).z < -820.0f) lowestOver = std::min(lowestOver, p->altitude());
        });
        const bool overIt = PositionOf(p).z < -1000.0f && p->forwardSpeed() > 30.0f;
        EXPECT_EQ(overIt, c.clears) << "look-ahead " << c.lookAhead << " s, z " << PositionOf(p).z;
        if (c.clears) {
            EXPECT_GT(lowestOver, 5.0f) << "clears the edge with room";
        }
        runtime.Destroy(p->gameObject());
    }
}

TEST_F(FlightAttitudeHandlingTest, TheElevationReadsTheSameOverAHoleInTheGround) {
    // A deep pit in the runway: the height above the ground below jumps, the elevation does not.
    FlightController* p = Airborne(100.0f, 45.0f);
    Hold(p, 0.0f, 0.0f, 0.5);
    const float before = p->elevation();
    ground->transform.SetPosition({0.0f, -200.0f, 0.0f});
    Hold(p, 0.0f, 0.0f, 0.1);
    EXPECT_GT(p->altitude(), 250.0f);
    EXPECT_NEAR(p->elevation(), before, 3.0f);
}

}  // namespace
