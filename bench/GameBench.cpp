#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "content/data/GameData.h"
#include "content/models/ModelCatalog.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/MainGameScene.h"
#include "content/scenes/MissionBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/flight/FlightController.h"
#include "engine/flight/FlightInputAxes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/store/Prefs.h"
#include "engine/ui/ScrollBar.h"
#include "game/flight/AI_Jet.h"
#include "game/flight/CoinCollection.h"
#include "game/flight/GameManager.h"
#include "game/flight/HomingMissileController.h"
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

// The busiest frame of combat, headless (logic, physics, effects' simulation; no drawing): level 23's
// jet chain with the current jet blowing up under its blast camera, five homing missiles in flight
// after the next one, and both item groups of a spawned camp in the world.
static void BM_GameFrameCombat(benchmark::State& state) {
    GameBenchRun run;
    Prefs::SetInt(PrefKeys::LevelSelected, 23);
    Prefs::SetInt(PrefKeys::PlaneSelected, 3);
    run.runtime.LoadSceneNow("MainGame");
    run.runtime.RunFor(1.1);
    GameManager& game = *GameManager::instance;
    GameObject* plane = game.SelectedPlane();
    plane->GetComponent<Rigidbody>()->useGravity = false;
    plane->transform.SetPosition(glm::vec3(1200.0f, 420.0f, 0.0f));
    run.runtime.Instantiate("Level22.SpawnedCoins", glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    run.runtime.Instantiate("Level22.SpawnedProps", glm::vec3(0.0f), glm::quat(1, 0, 0, 0));

    std::vector<AI_Jet*> jets = run.runtime.FindObjectsOfType<AI_Jet>(true);
    AI_Jet* burning = jets.at(0);
    GameObject* chased = jets.at(1)->gameObject();
    chased->SetActive(true);
    burning->gameObject()->SetActive(true);
    burning->planeBody->SetActive(false);
    burning->planeBlastCam->SetActive(true);
    std::vector<GameObject*> missiles;
    for (int i = 0; i < 5; ++i) {
        GameObject* missile =
            run.runtime.Instantiate(MissionBuilder::kMissileTemplate, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        missile->GetComponent<HomingMissileController>()->SetTarget(chased);
        missiles.push_back(missile);
    }
    // Every two seconds the missiles start over from the plane and the blast goes off again, so every
    // measured frame has them all.
    auto restart = [&] {
        const glm::vec3 at = chased->transform.position() + glm::vec3(1800.0f, 100.0f, 0.0f);
        for (size_t i = 0; i < missiles.size(); ++i) {
            missiles[i]->transform.SetPositionAndRotation(at + glm::vec3(0.0f, 12.0f * i, 0.0f),
                                                          glm::quat(1, 0, 0, 0));
            missiles[i]->GetComponent<HomingMissileController>()->maxFlightSeconds = 1e9f;
        }
        burning->explosion->SetActive(false);
        burning->explosion->SetActive(true);
        plane->transform.SetPosition(glm::vec3(1200.0f, 420.0f, 0.0f));
    };
    restart();
    for (int i = 0; i < 60; ++i)
        run.runtime.Step(1.0 / 60.0);
    int frames = 0;
    for (auto _ : state) {
        run.runtime.Step(1.0 / 60.0);
        if (++frames % 120 == 0) restart();
    }
    size_t particles = 0;
    for (ParticleSystem* system : run.runtime.FindObjectsOfType<ParticleSystem>())
        particles += system->particleCount();
    state.counters["missiles"] =
        static_cast<double>(run.runtime.FindObjectsOfType<HomingMissileController>().size());
    state.counters["coins"] = static_cast<double>(run.runtime.FindObjectsOfType<CoinCollection>().size());
    state.counters["particles"] = static_cast<double>(particles);
}
BENCHMARK(BM_GameFrameCombat)->Unit(benchmark::kMicrosecond);
