#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/AutopilotPlane.h"
#include "app/AutopilotRun.h"
#include "content/data/GameData.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/store/Prefs.h"
#include "game/foundation/PrefKeys.h"

namespace {

// The first six levels are where a new player learns to fly, so a new player's thumb (late, coarse,
// overshooting: NoviceHand) must get through every gate of each, without one missed-checkpoint
// warning, and finish it, on every plane the level allows. The flights alternate between 30 and 60
// frames a second.
struct NoviceFlight {
    int level;
    int plane;
    int fps;
};

void PrintTo(const NoviceFlight& f, std::ostream* os) {
    *os << "level " << f.level << " on plane " << f.plane << " at " << f.fps << " fps";
}

std::vector<NoviceFlight> NoviceFlights() {
    const GameData data = GameData::Load(GameData::DefaultFolder());
    std::vector<NoviceFlight> flights;
    for (int level = 0; level <= 5; ++level)
        for (int plane = 0; plane < static_cast<int>(data.planes.size()); ++plane)
            if (LevelAllowsPlane(data, level, plane))
                flights.push_back({level, plane, flights.size() % 2 == 0 ? 30 : 60});
    return flights;
}

class NoviceOnTheFirstLevels : public ::testing::TestWithParam<NoviceFlight> {
protected:
    void SetUp() override {
        Prefs::Close();
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        Application::SetOpenURLRecordOnly(true);
    }
    void TearDown() override {
        Prefs::Close();
        Application::ResetToDefaults();
    }
};

TEST_P(NoviceOnTheFirstLevels, PassesEveryGateAndFinishes) {
    const NoviceFlight flight = GetParam();
    Runtime rt;
    RegisterGameScenes(rt);
    Prefs::SetInt(PrefKeys::LevelLocked, flight.level);
    Prefs::SetInt(PrefKeys::LevelSelected, flight.level);
    Prefs::SetInt(PrefKeys::PlaneSelected, flight.plane);

    AutopilotResult result;
    bool done = false;
    Autopilot* pilot = InstallAutopilot(rt, [&](const AutopilotResult& r) {
        result = r;
        done = true;
    });
    pilot->pilot = Autopilot::Pilot::Novice;
    rt.LoadSceneNow("MainGame");
    for (int frame = 0; frame < flight.fps * 900 && !done; ++frame)
        rt.Step(1.0 / flight.fps);

    ASSERT_TRUE(done) << "no level-end panel within 15 minutes of game time";
    EXPECT_EQ(result.result, "complete") << result.ToJson();
    EXPECT_FALSE(result.misses) << "a gate was missed: " << result.ToJson();
}

INSTANTIATE_TEST_SUITE_P(Levels, NoviceOnTheFirstLevels, ::testing::ValuesIn(NoviceFlights()),
                         [](const ::testing::TestParamInfo<NoviceFlight>& info) {
                             return "Level" + std::to_string(info.param.level) + "Plane" +
                                    std::to_string(info.param.plane) + "At" + std::to_string(info.param.fps) +
                                    "fps";
                         });

// The hand itself: what a thumb makes of what the pilot wants.
TEST(NoviceHand, GivesOnlyFullHalfOrNoDeflection) {
    struct Case {
        float wanted, held;
    };
    for (Case c : {Case{0.0f, 0.0f}, Case{0.15f, 0.0f}, Case{-0.19f, 0.0f}, Case{0.3f, 0.5f},
                   Case{-0.6f, -0.5f}, Case{0.7f, 1.0f}, Case{-1.0f, -1.0f}, Case{NAN, 0.0f}})
        EXPECT_EQ(NoviceHand::Coarse(c.wanted), c.held) << "wanted " << c.wanted;
}

TEST(NoviceHand, ReactsLateHoldsEachMoveAndLetsGoLate) {
    NoviceHand hand;
    const double dt = 1.0 / 60;
    double t = 0.0;
    auto until = [&](double end, float wanted) {
        std::vector<std::pair<double, float>> seen;
        for (; t < end - 1e-9; t += dt)
            seen.push_back({t, hand.Move(t, {0.0f, wanted}).roll});
        return seen;
    };
    auto firstAt = [](const std::vector<std::pair<double, float>>& seen, float value) {
        for (auto [at, roll] : seen)
            if (roll == value) return at;
        return -1.0;
    };
    // A full push wanted at 1 s is seen a reaction time later.
    until(1.0, 0.0f);
    const auto push = until(1.1, 1.0f);
    EXPECT_EQ(firstAt(push, 1.0f), -1.0);
    const auto pushed = until(2.0, 1.0f);
    EXPECT_NEAR(firstAt(pushed, 1.0f), 1.0 + NoviceHand::kReactionSeconds, 2 * dt);
    // Wanted back at once: held for the shortest hold at least, then let go late.
    const auto back = until(3.0, 0.0f);
    const double released = firstAt(back, 0.0f);
    EXPECT_GE(released, 2.0 + NoviceHand::kReactionSeconds + NoviceHand::kLateReleaseSeconds - dt);
    // A flick shorter than the shortest hold still holds the stick that long.
    until(4.0, 0.0f);
    until(4.05, -1.0f);
    const auto flick = until(5.0, 0.0f);
    const double pushedAt = firstAt(flick, -1.0f);
    ASSERT_GE(pushedAt, 0.0);
    double letGo = -1.0;
    for (auto [at, roll] : flick)
        if (at > pushedAt && roll == 0.0f && letGo < 0) letGo = at;
    EXPECT_GE(letGo - pushedAt, NoviceHand::kShortestHoldSeconds - dt);
}

}  // namespace
