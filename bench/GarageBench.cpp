#include <benchmark/benchmark.h>

#include <memory>

#include "content/data/GameData.h"
#include "content/models/ModelCatalog.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/HangarBuilder.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/store/Prefs.h"
#include "engine/ui/EventSystem.h"

namespace {

std::shared_ptr<const GameData> Data() {
    static const auto data = std::make_shared<const GameData>(GameData::Load(GameData::DefaultFolder()));
    return data;
}

// A first launch without internet, headless, with the ads manager made by the splash scene before.
struct GarageBenchRun {
    Runtime runtime;

    GarageBenchRun() {
        Prefs::Close();
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        RegisterGameScenes(runtime, Data());
        runtime.Get<EventSystem>();  // touches are routed every frame, as in the game
        runtime.LoadSceneNow("Splash");
    }
    ~GarageBenchRun() {
        Prefs::Close();
        Application::ResetToDefaults();
    }
};

}  // namespace

// The hangar menu as a player's first launch pays for it: every model it shows built afresh (the
// hangar's meshes and the twelve planes, in a catalogue of their own, as the shared one does once), then
// the scene built from the data through its first frame.
static void BM_BuildGarage(benchmark::State& state) {
    GarageBenchRun run;
    run.runtime.LoadSceneNow("Garage");  // the shared catalogue warm, so the scene part is counted alone
    for (auto _ : state) {
        ModelCatalog fresh;
        for (const std::string& name : HangarBuilder::MeshNames())
            benchmark::DoNotOptimize(&fresh.Get(name));
        for (const PlaneData& plane : Data()->planes)
            benchmark::DoNotOptimize(&fresh.Plane(plane.model, plane.colors));
        run.runtime.LoadSceneNow("Garage");
        run.runtime.Step(1.0 / 60.0);
        benchmark::DoNotOptimize(run.runtime.objectCount());
    }
    state.counters["objects"] = static_cast<double>(run.runtime.objectCount());
}
BENCHMARK(BM_BuildGarage)->Unit(benchmark::kMillisecond);

// Back from a flight: the models already in the catalogue, only the scene built.
static void BM_BuildGarageWarm(benchmark::State& state) {
    GarageBenchRun run;
    run.runtime.LoadSceneNow("Garage");
    for (auto _ : state) {
        run.runtime.LoadSceneNow("Garage");
        run.runtime.Step(1.0 / 60.0);
    }
}
BENCHMARK(BM_BuildGarageWarm)->Unit(benchmark::kMillisecond);

// One 60 fps frame of the hangar menu, headless (logic and interface routing; no drawing): the views
// turning, the tweens and the layout of the main menu.
static void BM_GarageFrame(benchmark::State& state) {
    GarageBenchRun run;
    run.runtime.LoadSceneNow("Garage");
    run.runtime.RunFor(3.0, 60.0);
    for (auto _ : state)
        run.runtime.Step(1.0 / 60.0);
}
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMicrosecond);
