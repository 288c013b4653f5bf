#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "content/data/GameData.h"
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

// Reading and checking the four shipped data files through the bounded JSON reader, as every start does.
void BM_LoadGameData(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(GameData::Load(GameData::DefaultFolder()));
}
BENCHMARK(BM_LoadGameData)->Unit(benchmark::kMillisecond);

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
