#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/GameLaunch.h"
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
#include "engine/physics/BulletShape.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/render/MeshResidency.h"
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

// The first build of the game scene in a fresh process, what a player's launch pays and what
// `hangar24 --timings` calls "scene build (MainGame)": each iteration launches the game built beside
// this benchmark, for the next of the 24 levels, and reads that phase from its timeline. The first page
// touches of its memory, its static set-up, its empty caches and its model workers sharing the cores
// with the scene builder are all in the figure. `window:1` opens an offscreen window first (the models
// build meanwhile, as on a phone); `window:0` is the headless launch. `cores:2` keeps the launch on two
// of the cores (a two-core phone), `cores:0` lets it use them all.
static void BM_BuildMainGameCold(benchmark::State& state) {
    const bool window = state.range(0) != 0;
    const int cores = static_cast<int>(state.range(1));
    int level = 0;
    double firstFrame = 0.0;
    std::vector<double> builds;
    for (auto _ : state) {
        std::vector<std::string> arguments = {"--scene", "MainGame", "--level", std::to_string(level)};
        if (window) {
            arguments.insert(arguments.end(), {"--screenshot", "/dev/null", "--at", "0.01"});
        } else {
            arguments.insert(arguments.end(), {"--headless", "--quit-after", "0.01"});
        }
        std::string error;
        const std::map<std::string, double> phases = GameLaunch::Run(arguments, cores, &error);
        const auto build = phases.find("scene build (MainGame)");
        if (build == phases.end()) {
            state.SkipWithError(error.empty() ? "the launch printed no scene build" : error.c_str());
            return;
        }
        state.SetIterationTime(build->second / 1000.0);
        builds.push_back(build->second);
        for (const auto& [phase, ms] : phases)
            if (phase.starts_with("first frame")) firstFrame += ms;
        level = (level + 1) % 24;
    }
    state.counters["first_frame_ms"] = benchmark::Counter(firstFrame, benchmark::Counter::kAvgIterations);
    // The machine's other load shows in the spread: the median and the minimum are the figures to read.
    if (builds.empty()) return;
    std::sort(builds.begin(), builds.end());
    const size_t n = builds.size();
    state.counters["median_ms"] = n % 2 ? builds[n / 2] : (builds[n / 2 - 1] + builds[n / 2]) / 2.0;
    state.counters["min_ms"] = builds.front();
    state.counters["max_ms"] = builds.back();
}
BENCHMARK(BM_BuildMainGameCold)
    ->ArgNames({"window", "cores"})
    ->ArgsProduct({{0, 1}, {0, 2}})
    ->Iterations(24)  // every level once
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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

// The collision trees of the town and of the woods, built from their triangles in the 4 by 4 pieces a
// fresh launch's loading workers build side by side (`pieces:1`: as one tree): the first physics step
// of a flight waits for them.
static void BM_CollisionTreesOfTheWorld(benchmark::State& state) {
    const char* model = state.range(0) ? "Forest" : "City";
    const int across = state.range(1) ? 4 : 1;
    const Mesh& mesh = ModelCatalog::Shared().Get(model);
    const MeshDataLease lease(mesh);  // a renderer started by another benchmark may have dropped them
    CollisionMesh whole;
    for (const MeshVertex& v : mesh.vertices)
        whole.positions.push_back(v.position);
    whole.indices = mesh.indices;
    const std::vector<CollisionMesh> pieces = whole.Pieces(across);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::shared_ptr<const CollisionMesh>> fresh;  // new meshes: no tree cached for them
        for (const CollisionMesh& piece : pieces)
            fresh.push_back(std::make_shared<const CollisionMesh>(piece));
        state.ResumeTiming();
        for (const auto& piece : fresh)
            BulletShape::Prepare(piece, glm::vec3(1.0f));
    }
    state.counters["triangles"] = static_cast<double>(whole.triangleCount());
    state.counters["trees"] = static_cast<double>(pieces.size());
}
BENCHMARK(BM_CollisionTreesOfTheWorld)
    ->ArgNames({"woods", "pieces"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
