#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "content/data/GameData.h"
#include "content/models/ModelCatalog.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/MainGameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/flight/FlightController.h"
#include "engine/flight/FlightInputAxes.h"
#include "engine/platform/Application.h"
#include "engine/store/Prefs.h"
#include "engine/ui/ScrollBar.h"
#include "game/flight/GameManager.h"
#include "game/foundation/PrefKeys.h"

namespace {

std::shared_ptr<const GameData> Data() {
    static const auto data = std::make_shared<const GameData>(GameData::Load(GameData::DefaultFolder()));
    return data;
}

// A first launch without internet, flying level 0 with plane 0, headless.
struct GameBenchRun {
    Runtime runtime;

    GameBenchRun() {
        Prefs::Close();
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        Prefs::SetInt(PrefKeys::LevelSelected, 0);
        Prefs::SetInt(PrefKeys::PlaneSelected, 0);
        RegisterGameScenes(runtime, Data());
    }
    ~GameBenchRun() {
        Prefs::Close();
        Application::ResetToDefaults();
    }
};

}  // namespace

// Unloading the game scene and building it again from the data (the models come from the shared
// catalogue, built at the first load), through its first frame: what a replay or a next level costs.
static void BM_BuildMainGame(benchmark::State& state) {
    GameBenchRun run;
    run.runtime.LoadSceneNow("MainGame");
    for (auto _ : state) {
        run.runtime.LoadSceneNow("MainGame");
        run.runtime.Step(1.0 / 60.0);  // the first frame: every Start, the physics world's first step
        benchmark::DoNotOptimize(run.runtime.objectCount());
    }
    state.counters["objects"] = static_cast<double>(run.runtime.objectCount());
}
BENCHMARK(BM_BuildMainGame)->Unit(benchmark::kMillisecond);

// The first build of the game scene in a fresh process, what a player's launch pays: a new runtime, an
// empty model catalogue and unsynthesised sounds each time, the models built by the given number of
// workers beside the main thread (0: the main thread alone; 1: a two-core phone), then the first frame.
// The world's height field is the one thing kept between iterations.
static void BM_BuildMainGameCold(benchmark::State& state) {
    const int workers = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        ModelCatalog::ClearShared();
        auto run = std::make_unique<GameBenchRun>();
        state.ResumeTiming();
        PrebuildGameModels(*Data(), workers);
        run->runtime.LoadSceneNow("MainGame");
        run->runtime.Step(1.0 / 60.0);
        benchmark::DoNotOptimize(run->runtime.objectCount());
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildMainGameCold)
    ->ArgName("workers")
    ->Arg(0)
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One 60 fps frame of the game scene in flight, headless (logic, physics, interface routing; no
// drawing): the plane climbs away from the runway with full throttle.
static void BM_GameFrameInFlight(benchmark::State& state) {
    GameBenchRun run;
    run.runtime.LoadSceneNow("MainGame");
    MainGameScene* scene = MainGameScene::Find();
    run.runtime.RunFor(1.1);
    scene->throttleLever->SetValue(1.0f);
    GameObject* plane = scene->game->SelectedPlane();
    auto* flight = plane->GetComponent<FlightController>();
    // The pilot holds the nose a little above the horizon.
    auto fly = [&] {
        float pitch = flight->forwardSpeed() > 20.0f ? (10.0f - flight->pitchAngle()) * 0.05f : 0.0f;
        FlightInputAxes::Current().SetDirect(std::clamp(pitch, -1.0f, 1.0f), 0.0f, 0.0f);
    };
    for (int i = 0; i < 360; ++i) {
        fly();
        run.runtime.Step(1.0 / 60.0);
    }
    const glm::vec3 start = plane->transform.position();
    int frames = 0;
    for (auto _ : state) {
        fly();
        run.runtime.Step(1.0 / 60.0);
        // Back to where the measurement began every few seconds, so it stays in the air.
        if (++frames % 300 == 0) plane->transform.SetPosition(start);
    }
    state.counters["altitude"] = flight->altitude();
}
BENCHMARK(BM_GameFrameInFlight)->Unit(benchmark::kMicrosecond);
