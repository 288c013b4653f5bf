#include <gtest/gtest.h>

#include <algorithm>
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

// Every shipped level, flown from its spawn point by the autopilot through the real scene and flight
// controller, ends on the level-complete panel having paid its reward and opened the next level. The
// game flies the same at any frame rate: every level is flown at 30 frames a second and again at 60 or
// 120 (half the levels each, to keep the run affordable under the sanitizers), the landing level at both.
struct Flight {
    int level;
    int fps;
};

void PrintTo(const Flight& f, std::ostream* os) {
    *os << "level " << f.level << " at " << f.fps << " fps";
}

std::vector<Flight> Flights() {
    std::vector<Flight> flights;
    for (int level = 0; level < 24; ++level)
        flights.push_back({level, 30});
    for (int level = 0; level < 24; ++level)
        flights.push_back({level, level % 2 == 0 ? 60 : 120});
    flights.push_back({5, 60});  // the runway landing, where a frame rate once decided the outcome
    return flights;
}

class EveryLevel : public ::testing::TestWithParam<Flight> {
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

TEST_P(EveryLevel, CompletesUnderTheAutopilotAndPaysItsReward) {
    const int level = GetParam().level;
    const double fps = GetParam().fps;
    const GameData data = GameData::Load(GameData::DefaultFolder());
    Runtime rt;
    RegisterGameScenes(rt);
    Prefs::SetInt(PrefKeys::Cash, 1000);
    Prefs::SetInt(PrefKeys::LevelLocked, level);
    Prefs::SetInt(PrefKeys::LevelSelected, level);
    Prefs::SetInt(PrefKeys::PlaneSelected, ChoosePlaneForLevel(data, level, std::nullopt));

    AutopilotResult result;
    bool done = false;
    InstallAutopilot(rt, [&](const AutopilotResult& r) {
        result = r;
        done = true;
    });
    rt.LoadSceneNow("MainGame");
    for (int frame = 0; frame < static_cast<int>(fps * 900) && !done; ++frame)
        rt.Step(1.0 / fps);

    ASSERT_TRUE(done) << "level " << level << " at " << fps
                      << " fps did not end within 15 minutes of game time";
    EXPECT_EQ(result.result, "complete") << result.ToJson();
    EXPECT_EQ(result.cashAfter, 1000 + data.levels.at(static_cast<size_t>(level)).reward);
    EXPECT_EQ(result.levelLocked, std::min(level + 1, 23));
    // The missions were flown, not skipped: the coins taken and at least a missile per jet.
    const LevelData& flown = data.levels.at(static_cast<size_t>(level));
    if (flown.finale == MissionFinale::Coins) {
        EXPECT_GE(result.coins.value_or(0), 12) << result.ToJson();
    }
    EXPECT_GE(result.missiles.value_or(0), static_cast<int>(flown.missionObjects.enemyJets.size()))
        << result.ToJson();
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::ValuesIn(Flights()),
                         [](const ::testing::TestParamInfo<Flight>& info) {
                             return "Level" + std::to_string(info.param.level) + "At" +
                                    std::to_string(info.param.fps) + "fps";
                         });

}  // namespace
