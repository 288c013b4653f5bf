#include <benchmark/benchmark.h>

#include <ctime>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include <glm/gtc/matrix_transform.hpp>

#include "content/data/GameData.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/MainGameScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/flight/FlightController.h"
#include "engine/flight/FlightInputAxes.h"
#include "engine/platform/Application.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestScene.h"
#include "engine/store/Prefs.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/UiRenderBridge.h"
#include "game/flight/GameManager.h"
#include "game/foundation/PrefKeys.h"

namespace {
// A busy flight frame: 1,000 low-poly props of ten kinds spread over the ground in front of the camera,
// and an interface of 200 widgets (panels, icons, labels).
struct BusyScene {
    std::vector<Mesh> meshes;
    Mesh ground = RenderTestScene::MakeGround(1500.0f, {0.40f, 0.62f, 0.30f, 1.0f});
    RenderFrame frame;

    explicit BusyScene(glm::ivec2 size) {
        for (int kind = 0; kind < 10; ++kind) {
            const glm::vec4 color(0.3f + 0.07f * kind, 0.8f - 0.05f * kind, 0.35f + 0.04f * kind, 1.0f);
            // 24-sided cones: 48 triangles each.
            meshes.push_back(RenderTestScene::MakeCone(1.5f + 0.2f * kind, 3.0f + 0.5f * kind, 24, color));
        }
        frame.viewportSize = size;
        frame.camera = RenderCamera::LookAt({0.0f, 30.0f, 60.0f}, {0.0f, 0.0f, -120.0f}, 60.0f);
        frame.sky = SkyDescription::Day();
        frame.meshes.push_back({&ground, glm::mat4(1.0f), glm::vec4(1.0f)});
        for (int i = 0; i < 1000; ++i) {
            const float x = static_cast<float>(i % 40) * 9.0f - 180.0f;
            const float z = -static_cast<float>(i / 40) * 12.0f;
            glm::mat4 model = glm::translate(glm::mat4(1.0f), {x + std::sin(i * 1.3f) * 3.0f, 0.0f, z});
            model = glm::rotate(model, i * 0.7f, glm::vec3(0, 1, 0));
            model = glm::scale(model, glm::vec3(1.0f + 0.3f * std::sin(i * 0.37f)));
            frame.meshes.push_back({&meshes[i % meshes.size()], model, glm::vec4(1.0f)});
        }
        for (int i = 0; i < 200; ++i) {
            const glm::vec2 at(20.0f + (i % 10) * 124.0f, 20.0f + (i / 10) * 34.0f);
            switch (i % 3) {
                case 0:
                    frame.ui.AddRect({at, {116.0f, 28.0f}}, {0.05f, 0.08f, 0.16f, 0.55f}, 14.0f);
                    break;
                case 1:
                    frame.ui.AddImage({at, {28.0f, 28.0f}}, static_cast<SpriteId>(1 + i % 18));
                    break;
                default:
                    frame.ui.AddText({at, {116.0f, 28.0f}}, "Score " + std::to_string(i * 37), 16.0f,
                                     glm::vec4(1.0f), TextAlign::Center, TextVerticalAlign::Middle);
                    break;
            }
        }
    }
};

// CPU seconds of the whole process, the software renderer's threads included: on a loaded machine it
// moves far less than the wall clock, and on two cores a frame takes at least half of it.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Mesa's software renderer reads its thread count when a context opens: two threads stand for a small
// machine of two cores (0 leaves the driver its own choice, a thread per core).
std::unique_ptr<OffscreenRenderer> OpenOffscreen(int msaa, int threads, std::string* error,
                                                 glm::ivec2 size = {1280, 720}) {
    const char* before = std::getenv("LP_NUM_THREADS");
    const std::string saved = before ? before : "";
    if (threads > 0) setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
    auto offscreen = OffscreenRenderer::Open(size, error, msaa);
    if (threads > 0) {
        if (before)
            setenv("LP_NUM_THREADS", saved.c_str(), 1);
        else
            unsetenv("LP_NUM_THREADS");
    }
    return offscreen;
}

void BM_RenderBusyFrame(benchmark::State& state) {
    std::string error;
    auto offscreen =
        OpenOffscreen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), &error);
    if (!offscreen) {
        state.SkipWithError(("no offscreen OpenGL ES 3.0 context: " + error).c_str());
        return;
    }
    BusyScene scene(offscreen->Size());
    offscreen->Render(scene.frame);  // uploads and glyphs happen once, not in the timed frames
    for (auto _ : state)
        offscreen->Render(scene.frame);
    const RenderStats& stats = offscreen->renderer().LastStats();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["ui_quads"] = stats.uiQuads;
    state.counters["msaa"] = offscreen->window().MsaaSamples();
}
// The arguments: multisamples, 0 (what a software renderer gets) or 4 (phones); and the software
// renderer's threads, 0 for the driver's default or 2 for a two-core machine.
BENCHMARK(BM_RenderBusyFrame)
    ->ArgNames({"msaa", "threads"})
    ->Args({0, 0})
    ->Args({4, 0})
    ->Args({0, 2})
    ->Args({4, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The shipped game drawn through its own render system at 720p without MSAA on two software-renderer
// threads, without internet (no ads on screen).
struct ShippedGameOffscreen {
    std::unique_ptr<OffscreenRenderer> offscreen;
    std::unique_ptr<Runtime> runtime;
    RenderSystem* render = nullptr;
    std::string error;

    // `height`: 720 or 1080 (a phone's screen), 16:9; `worldScalePercent`: the world's share of the pixels.
    explicit ShippedGameOffscreen(int height = 720, int worldScalePercent = 100) {
        offscreen = OpenOffscreen(0, 2, &error, {height * 16 / 9, height});
        if (!offscreen) {
            error = "no offscreen OpenGL ES 3.0 context: " + error;
            return;
        }
        Prefs::Close();
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        runtime = std::make_unique<Runtime>(RuntimeOptions{false});
        runtime->AddSubsystem(std::make_unique<AudioSystem>(AudioOutput::Silent));
        render = &runtime->Get<RenderSystem>();
        if (!render->Attach(&offscreen->window(), &error)) {
            error = "the renderer did not start: " + error;
            return;
        }
        render->SetWorldScale(static_cast<float>(worldScalePercent) / 100.0f);
        UiRenderBridge::Attach(*runtime, *render);
        RegisterGameScenes(*runtime,
                           std::make_shared<const GameData>(GameData::Load(GameData::DefaultFolder())));
    }
    ~ShippedGameOffscreen() {
        runtime.reset();  // before the window and its context
        Prefs::Close();
        Application::ResetToDefaults();
    }
    void Counters(benchmark::State& state, double processCpuSeconds) const {
        const RenderStats& stats = render->renderer()->LastStats();
        state.counters["process_cpu_ms"] =
            processCpuSeconds * 1000.0 /
            static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["triangles"] = static_cast<double>(stats.triangles);
        state.counters["ui_quads"] = stats.uiQuads;
        state.counters["world_scale"] = stats.worldScale;
    }
};

// A frame of the shipped game in flight: the world of "MainGame", its sky and the flight interface, a
// few seconds after take-off. Level 5 flies by day, level 7 by night. Game logic is in the figure too
// (tens of microseconds of it).
void BM_RenderFlightFrame(benchmark::State& state) {
    ShippedGameOffscreen game(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    Runtime& runtime = *game.runtime;
    Prefs::SetInt(PrefKeys::LevelSelected, static_cast<int>(state.range(0)));
    Prefs::SetInt(PrefKeys::PlaneSelected, 0);
    runtime.LoadSceneNow("MainGame");
    MainGameScene* scene = MainGameScene::Find();
    runtime.SetHeadless(true);
    for (int frame = 0; frame < 60 * 60 && !scene->game->controls->activeInHierarchy(); ++frame)
        runtime.Step(1.0 / 60.0);
    scene->throttleLever->SetValue(1.0f);
    auto* flight = scene->game->SelectedPlane()->GetComponent<FlightController>();
    // The pilot holds the nose a little above the horizon.
    auto fly = [&] {
        const float pitch = flight->forwardSpeed() > 20.0f ? (10.0f - flight->pitchAngle()) * 0.05f : 0.0f;
        FlightInputAxes::Current().SetDirect(std::clamp(pitch, -1.0f, 1.0f), 0.0f, 0.0f);
    };
    for (int i = 0; i < 480; ++i) {
        fly();
        runtime.Step(1.0 / 60.0);
    }
    runtime.SetHeadless(false);
    fly();
    runtime.Step(1.0 / 60.0);  // uploads and glyphs happen once, not in the timed frames
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        fly();
        runtime.Step(1.0 / 60.0);
        glFinish();
    }
    game.Counters(state, ProcessCpuSeconds() - cpuBefore);
    state.counters["altitude"] = flight->altitude();
}
// The arguments: the level; the screen's height (720p, or a phone's 1080p); the world's share of the
// screen's pixels on each axis in percent (the interface always has them all).
BENCHMARK(BM_RenderFlightFrame)
    ->ArgNames({"level", "height", "world_scale"})
    ->ArgsProduct({{5, 7}, {720, 1080}, {100, 75, 50}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A frame of the hangar menu a few seconds after it opens: the hangar on its turntable behind the
// menu's panels (and the daily reward's, on a first launch).
void BM_RenderHangarFrame(benchmark::State& state) {
    ShippedGameOffscreen game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    Runtime& runtime = *game.runtime;
    runtime.LoadSceneNow("Garage");
    runtime.SetHeadless(true);
    runtime.RunFor(3.0, 60);
    runtime.SetHeadless(false);
    runtime.Step(1.0 / 60.0);  // uploads and glyphs happen once, not in the timed frames
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        runtime.Step(1.0 / 60.0);
        glFinish();
    }
    game.Counters(state, ProcessCpuSeconds() - cpuBefore);
}
BENCHMARK(BM_RenderHangarFrame)
    ->ArgNames({"height", "world_scale"})
    ->ArgsProduct({{720, 1080}, {100, 75, 50}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
}  // namespace
