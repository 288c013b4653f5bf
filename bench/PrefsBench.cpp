// Costs of the stored settings: reads and writes the game makes during a frame, the end-of-frame commit
// (goal: 500 us or less for 10 changed keys, durable against the process being killed), a Save that waits
// for the disk, and loading the file at start-up. The file lives in the temp folder, or in
// $H24_BENCH_DIR to measure a particular disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/Prefs.h"

namespace {

class BenchFolder {
public:
    BenchFolder() {
        const char* base = std::getenv("H24_BENCH_DIR");
        std::string pattern =
            ((base && *base) ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
            "hangar24-bench-XXXXXX";
        path_ = mkdtemp(pattern.data()) ? pattern : std::string(".");
    }
    ~BenchFolder() {
        Prefs::Close();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string File() const { return path_ + "/prefs.sqlite"; }

private:
    std::string path_;
};

// A store the size of a played-through game: levels, planes, achievements and the remote copies.
void FillLikeAPlayedGame() {
    Prefs::SetInt("Cash", 12500);
    Prefs::SetInt("LevelLocked", 17);
    for (int i = 0; i < 24; ++i)
        Prefs::SetInt("PlaneUnlocked" + std::to_string(i), i % 2);
    for (int i = 0; i < 24; ++i)
        Prefs::SetInt("PlaneTrialer" + std::to_string(i), 0);
    for (int i = 0; i < 10; ++i)
        Prefs::SetInt("Acheivement" + std::to_string(i), 1);
    for (int i = 0; i < 10; ++i)
        Prefs::SetInt("AcheivementClaimed" + std::to_string(i), 1);
    for (int i = 0; i < 40; ++i)
        Prefs::SetString("remote_value_" + std::to_string(i), "ca-app-pub-0000/0000");
    Prefs::SetFloat("SoundVolume", 0.8f);
    Prefs::Save();
}

void BM_PrefsRead(benchmark::State& state) {
    BenchFolder folder;
    Prefs::Open(folder.File());
    FillLikeAPlayedGame();
    const std::string key = "PlaneUnlocked11";
    for (auto _ : state)
        benchmark::DoNotOptimize(Prefs::GetInt(key));
}
BENCHMARK(BM_PrefsRead);

void BM_PrefsWrite(benchmark::State& state) {
    BenchFolder folder;
    Prefs::Open(folder.File());
    FillLikeAPlayedGame();
    const std::string key = "Cash";
    int value = 0;
    for (auto _ : state)
        Prefs::SetInt(key, ++value);  // a new value each time: always a change to commit
}
BENCHMARK(BM_PrefsWrite);

void BM_PrefsFrameCommit10(benchmark::State& state) {
    BenchFolder folder;
    Prefs::Open(folder.File());
    FillLikeAPlayedGame();
    std::string keys[10];
    for (int k = 0; k < 10; ++k)
        keys[k] = "PlaneUnlocked" + std::to_string(k);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const std::string& key : keys)
            Prefs::SetInt(key, frame);
        Prefs::CommitFrame();
    }
}
BENCHMARK(BM_PrefsFrameCommit10)->Unit(benchmark::kMicrosecond);

void BM_PrefsSave(benchmark::State& state) {
    BenchFolder folder;
    Prefs::Open(folder.File());
    FillLikeAPlayedGame();
    int value = 0;
    for (auto _ : state) {
        Prefs::SetInt("Cash", ++value);
        Prefs::Save();
    }
}
BENCHMARK(BM_PrefsSave)->Unit(benchmark::kMicrosecond);

void BM_PrefsOpen(benchmark::State& state) {
    BenchFolder folder;
    Prefs::Open(folder.File());
    FillLikeAPlayedGame();
    Prefs::Close();
    for (auto _ : state) {
        Prefs::Open(folder.File());
        state.PauseTiming();
        Prefs::Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrefsOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
