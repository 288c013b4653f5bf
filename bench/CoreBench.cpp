#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

class Empty : public Behaviour {
public:
    void Update() override {}
};

class Waiter : public Behaviour {
public:
    Routine WaitLong() { co_await WaitForSeconds(1e9); }
};

class Twin : public Behaviour {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

// One frame with 10,000 behaviours whose Update does nothing: the cost of dispatch itself.
void BM_EmptyUpdate10k(benchmark::State& state) {
    Runtime rt;
    for (int i = 0; i < 10000; ++i)
        GameObject::Create("o")->AddComponent<Empty>();
    rt.Step(0.016);
    for (auto _ : state)
        rt.Step(0.016);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_EmptyUpdate10k)->Unit(benchmark::kMicrosecond);

// One frame with 10,000 timed sequences waiting.
void BM_WaitingSequences10k(benchmark::State& state) {
    Runtime rt;
    auto* host = GameObject::Create("host")->AddComponent<Waiter>();
    for (int i = 0; i < 10000; ++i)
        host->StartCoroutine(host->WaitLong());
    rt.Step(0.016);
    for (auto _ : state)
        rt.Step(0.016);
}
BENCHMARK(BM_WaitingSequences10k)->Unit(benchmark::kMicrosecond);

// Starting N waiting sequences outside a frame (a scene build starting its timers): each start must cost
// the same however many already run, so the time per sequence stays flat across the sizes.
void BM_StartSequencesOutsideFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Runtime rt;
        auto* host = GameObject::Create("host")->AddComponent<Waiter>();
        for (int i = 0; i < count; ++i)
            host->StartCoroutine(host->WaitLong());
        benchmark::DoNotOptimize(host);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StartSequencesOutsideFrame)
    ->ArgName("sequences")
    ->Arg(4096)
    ->Arg(65536)
    ->Arg(262144)
    ->Unit(benchmark::kMillisecond);

// Showing a hidden tree of 1,000 objects with two behaviours each.
void BM_ActivateTree1k(benchmark::State& state) {
    Runtime rt;
    auto* root = GameObject::Create("root");
    GameObject* parent = root;
    for (int i = 0; i < 1000; ++i) {
        auto* o = GameObject::Create("node", i % 10 == 0 ? root : parent);
        o->AddComponent<Twin>();
        o->AddComponent<Twin>();
        parent = o;
    }
    rt.Step(0.016);
    for (auto _ : state) {
        state.PauseTiming();
        root->SetActive(false);
        state.ResumeTiming();
        root->SetActive(true);
    }
}
BENCHMARK(BM_ActivateTree1k)->Unit(benchmark::kMicrosecond);

// Unloading the last scene and building a new one of N root objects: both should grow with N, not N².
void BM_SceneLoad(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Runtime rt;
    rt.RegisterScene("Busy", [objects](Runtime&) {
        for (int i = 0; i < objects; ++i)
            GameObject::Create("o")->AddComponent<Empty>();
    });
    for (auto _ : state)
        rt.LoadSceneNow("Busy");
    state.SetComplexityN(objects);
}
BENCHMARK(BM_SceneLoad)->ArgName("objects")->Arg(2000)->Arg(32000)->Unit(benchmark::kMicrosecond);

}  // namespace
