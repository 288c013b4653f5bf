#include <benchmark/benchmark.h>

#include <memory>

#include "app/Autopilot.h"
#include "app/AutopilotRun.h"
#include "content/data/GameData.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/store/Prefs.h"
#include "game/foundation/PrefKeys.h"

namespace {

// How much game time the headless game gets through per second of machine time: the autopilot flies
// level 0 at 60 frames a second, scene build included, to the level-complete panel.
void BM_SimulationRate(benchmark::State& state) {
    static const auto data = std::make_shared<const GameData>(GameData::Load(GameData::DefaultFolder()));
    double gameSeconds = 0.0;
    for (auto _ : state) {
        Prefs::Close();
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        Application::SetOpenURLRecordOnly(true);
        Prefs::SetInt(PrefKeys::LevelSelected, 0);
        Prefs::SetInt(PrefKeys::PlaneSelected, 0);
        Runtime runtime;
        RegisterGameScenes(runtime, data);
        bool done = false;
        InstallAutopilot(runtime, [&](const AutopilotResult&) { done = true; });
        runtime.LoadSceneNow("MainGame");
        for (int frame = 0; frame < 60 * 600 && !done; ++frame)
            runtime.Step(1.0 / 60.0);
        gameSeconds += Time::time;
    }
    Prefs::Close();
    Application::ResetToDefaults();
    state.counters["game_seconds_per_second"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulationRate)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
