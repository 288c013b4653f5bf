#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace {

// A whole `hangar24 --headless --scenario` run of the first level flown by the autopilot to its complete
// panel: settings folder, scene build, flight and report. The goal: 500 times the wall clock or more.
void BM_ScenarioLevelWithAutopilot(benchmark::State& state) {
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() /
        ("hangar24_bench_scenario_" + std::to_string(getpid()) + ".txt");  // benches may run side by side
    std::ofstream(script)
        << "prefs set LevelSelected int 0\nstart MainGame\nautopilot\nexpect shown \"LEVEL COMPLETE\"\n";
    AppOptions options;
    options.headless = true;
    options.scenarioPath = script.string();
    double simulated = 0.0;
    for (auto _ : state) {
        std::ostringstream report;
        std::streambuf* console = std::cout.rdbuf(report.rdbuf());
        const int code = GameApp(options).Run();
        std::cout.rdbuf(console);
        const double seconds = Time::unscaledTime;  // of the run's simulated real time, kept after it
        Application::ResetToDefaults();
        if (code != 0) {
            state.SkipWithError(("the scenario failed:\n" + report.str()).c_str());
            break;
        }
        simulated += seconds;
    }
    std::filesystem::remove(script);
    state.counters["x_wall_clock"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScenarioLevelWithAutopilot)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
