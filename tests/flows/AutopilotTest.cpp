#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "app/AutopilotRun.h"
#include "tests/game/FlightSceneFixture.h"

namespace {

// The autopilot on a small scene: checkpoints off to the sides and at different heights, so it has to
// turn and climb through the real flight controller to reach each one.
class AutopilotFlight : public FlightSceneFixture {
protected:
    void BuildWindingCourse() {
        checkPointsPerLevel = 4;
        Build([&] {
            Level(0).hasGravity = true;
            const glm::vec3 course[] = {
                {0, 110, -400}, {180, 140, -800}, {-60, 120, -1250}, {-300, 160, -1600}};
            for (int i = 0; i < 4; ++i)
                CheckPointObject(0, i)->transform.localPosition = course[i];
            // The throttle and brake levers drive every plane, as the game scene wires them.
            for (int i = 0; i < planeCount; ++i) {
                FlightController* controller = PlaneObject(i)->GetComponent<FlightController>();
                game->speedBar->onValueChanged.AddPersistentListener(
                    [controller](float v) { controller->throttle = v; });
                game->brakeButton->onValueChanged.AddPersistentListener(
                    [controller](float v) { controller->brake = v; });
            }
        });
    }
};

TEST_F(AutopilotFlight, FliesAWindingChainThroughTheControlsToTheLevelCompletePanel) {
    Prefs::SetInt(PrefKeys::Cash, 1000);
    BuildWindingCourse();
    AutopilotResult result;
    bool done = false;
    InstallAutopilot(rt, [&](const AutopilotResult& r) {
        result = r;
        done = true;
    });
    rt.RunFor(1.1, 60);
    // Under way before the autopilot takes the stick, as the level's initial speed would put it.
    BodyOf(SelectedPlane()).velocity = SelectedPlane()->transform.forward() * 40.0f;
    for (int i = 0; i < 60 * 240 && !done; ++i)
        rt.Step(1.0 / 60);
    ASSERT_TRUE(done) << "the level did not end within four minutes of game time";
    EXPECT_EQ(result.result, "complete");
    EXPECT_GT(result.gameSeconds, 30.0) << "four checkpoints over 1.6 km take a while";
    EXPECT_EQ(result.cashBefore, 1000);
    EXPECT_GT(result.cashAfter, result.cashBefore);
    EXPECT_EQ(result.cashAfter, Prefs::GetInt(PrefKeys::Cash));
}

TEST(AutopilotReport, IsOneJsonLineWithTheStoredValues) {
    AutopilotResult r{3, "complete", 212.44, 1000, 1500, 4, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(
        r.ToJson(),
        R"({"level":3,"result":"complete","game_seconds":212.4,"cash_before":1000,"cash_after":1500,"level_locked":4})");
    // The mission counts come only with the levels they apply to.
    r.coins = 12;
    r.missiles = 3;
    EXPECT_NE(r.ToJson().find(R"("level_locked":4,"coins":12,"missiles":3})"), std::string::npos)
        << r.ToJson();
}

}  // namespace
