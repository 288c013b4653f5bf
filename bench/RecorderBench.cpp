#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/Autopilot.h"
#include "app/AutopilotPlane.h"
#include "app/AutopilotRun.h"
#include "app/CommandLine.h"
#include "app/FlightRecorder.h"
#include "app/FlightRecording.h"
#include "app/GameApp.h"
#include "app/ReplayOptions.h"
#include "content/data/GameData.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/store/Prefs.h"
#include "engine/ui/InputSystem.h"
#include "game/foundation/PrefKeys.h"

namespace {

std::shared_ptr<const GameData> Data() {
    static const auto data = std::make_shared<const GameData>(GameData::Load(GameData::DefaultFolder()));
    return data;
}

// A played session's frame: about 1/60 s, never twice the same to the microsecond.
double WindowFrameSeconds(int64_t frame) {
    return std::round((1.0 / 60.0 + 0.002 * std::sin(static_cast<double>(frame) * 0.37)) * 1e6) / 1e6;
}

// A finger on the stick, moving a little every frame, as a player flies.
void FingerOnTheStick(InputSystem& input, int64_t frame) {
    const float t = static_cast<float>(frame) * 0.05f;
    input.FeedPointer(0, {180.5f + 40.0f * std::sin(t), 540.25f + 30.0f * std::cos(t * 0.7f)}, true);
}

// Level 5 by day under the autopilot, a window-like session: when a flight ends the level starts again.
struct RecordedFlight {
    Runtime runtime;
    FlightRecorder* recorder = nullptr;
    Ref<Autopilot> pilot;
    int64_t frame = 0;

    RecordedFlight() {
        Prefs::Close();
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        Prefs::SetInt(PrefKeys::LevelSelected, 5);
        Prefs::SetInt(PrefKeys::PlaneSelected, ChoosePlaneForLevel(*Data(), 5, std::nullopt));
        RegisterGameScenes(runtime, Data());
        auto made = std::make_unique<FlightRecorder>(runtime, true);
        recorder = made.get();
        runtime.AddSubsystem(std::move(made));
        recorder->Begin({"--level", "5"}, "bench", "MainGame", true);
        runtime.LoadSceneNow("MainGame");
        Fly();
    }
    ~RecordedFlight() {
        Prefs::Close();
        Application::ResetToDefaults();
    }
    void Fly() {
        pilot = InstallAutopilot(runtime, [](const AutopilotResult&) {});
    }
    void Frame() {
        ++frame;
        FingerOnTheStick(InputSystem::Current(), frame);
        runtime.Step(WindowFrameSeconds(frame));
        if (pilot && pilot->finished()) {
            runtime.Destroy(pilot->gameObject());
            runtime.LoadScene("MainGame");
            Fly();
        }
    }
};

}  // namespace

// What recording costs a frame of the busiest scene in flight: the frame time, a finger's move, the
// device clock and the internet looked at, and (once a second, shared out over its frames) the world's
// digest of every object. Goal: 5 us a frame or less.
static void BM_RecorderFrame(benchmark::State& state) {
    RecordedFlight flight;
    for (int i = 0; i < 600; ++i)
        flight.Frame();  // in the air, the recording under way
    FlightRecorder& recorder = *flight.recorder;
    InputSystem& input = InputSystem::Current();
    int64_t frame = flight.frame;
    for (auto _ : state) {
        // The recorder's share of a frame, without the rest of the frame.
        ++frame;
        ++Time::frameCount;
        Time::frameSeconds = WindowFrameSeconds(frame);
        Time::unscaledTime += Time::frameSeconds;
        recorder.FrameStart();
        FingerOnTheStick(input, frame);
        recorder.EndFrame();
    }
    state.counters["objects"] = static_cast<double>(flight.runtime.objectCount());
}
BENCHMARK(BM_RecorderFrame)->Unit(benchmark::kMicrosecond);

// Ten minutes of a played session's flight, recorded: its size on disk. Goal: 1 MB or less.
static void BM_RecorderTenMinuteFlight(benchmark::State& state) {
    size_t bytes = 0;
    std::map<char, size_t> byKind;
    int loads = 0;
    double writeMs = 0, copyMs = 0;
    for (auto _ : state) {
        RecordedFlight flight;
        while (Time::unscaledTime < 600.0)
            flight.Frame();
        const auto copyStart = std::chrono::steady_clock::now();
        const FlightRecording recording = flight.recorder->Recording();
        copyMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - copyStart).count();
        const auto file = std::filesystem::temp_directory_path() /
                          ("hangar24_bench_flight_" + std::to_string(getpid()) + ".h24rec");
        const auto before = std::chrono::steady_clock::now();
        recording.WriteTo(file.string(), nullptr);
        writeMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
        bytes = std::filesystem::file_size(file);
        std::filesystem::remove(file);
        for (const auto& e : recording.events)
            byKind[e.kind] += e.payload.size() + 4;
        loads = flight.runtime.sceneLoadCount();
    }
    state.counters["MB_on_disk"] = static_cast<double>(bytes) / 1e6;
    state.counters["flights"] = loads;
    // A problem report costs its frame the copy; the worker compresses and writes it.
    state.counters["copy_ms"] = copyMs;
    state.counters["write_ms"] = writeMs;
    // Where the bytes go before compression: frame times, inputs, digests.
    for (const char kind : {'d', 'i', 'w'})
        state.counters[std::string("MB_text_") + kind] = static_cast<double>(byKind[kind]) / 1e6;
}
BENCHMARK(BM_RecorderTenMinuteFlight)->Unit(benchmark::kMillisecond)->Iterations(1);

// A recorded autopilot flight of level 5 played back headless by `hangar24 --replay`, start-up
// included (`x_wall_clock`). Goal: 500 times the wall clock or more.
static void BM_ReplayHeadless(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("hangar24_bench_replay_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string recording = (folder / "flight.h24rec").string();
    AppOptions record =
        ParseCommandLine({"--headless", "--autopilot", "--level", "5", "--seed", "5", "--prefs",
                          (folder / "recorded.sqlite").string(), "--record", recording})
            .options;
    std::ostringstream quiet;
    std::streambuf* console = std::cout.rdbuf(quiet.rdbuf());
    const int recorded = GameApp(record).Run();
    Application::ResetToDefaults();
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(folder / "replayed.sqlite");
        AppOptions given;
        given.replayPath = recording;
        given.prefsPath = (folder / "replayed.sqlite").string();
        std::string error;
        std::optional<AppOptions> replay = OptionsForReplay(given, &error);
        state.ResumeTiming();
        if (recorded != 0 || !replay) {
            std::cout.rdbuf(console);
            state.SkipWithError(("no recording to replay: " + error).c_str());
            break;
        }
        GameApp(*replay).Run();
        simulated += Time::unscaledTime;
        Application::ResetToDefaults();
    }
    std::cout.rdbuf(console);
    std::filesystem::remove_all(folder);
    state.counters["x_wall_clock"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();
