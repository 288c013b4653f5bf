#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/flight/FlightController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace {

// A runway and one trainer in flight above it, turbulence on, so every part of the model runs.
struct FlightBenchScene {
    Runtime runtime;
    FlightController* plane = nullptr;

    FlightBenchScene() {
        GameObject* ground = runtime.CreateObject("runway");
        ground->AddComponent<BoxCollider>()->size = {4000.0f, 2.0f, 4000.0f};
        ground->transform.SetPosition({0.0f, -1.0f, 0.0f});
        GameObject* object = runtime.CreateObject("plane");
        object->transform.SetPosition({0.0f, 200.0f, 0.0f});
        auto* body = object->AddComponent<Rigidbody>();
        body->mass = 1000.0f;
        body->velocity = {0.0f, 0.0f, -40.0f};
        object->AddComponent<BoxCollider>()->size = {2.0f, 0.8f, 6.0f};
        body_ = body;
        plane = object->AddComponent<FlightController>();
        plane->throttle = 0.7f;
        plane->rollInput = 0.2f;
        plane->turbulenceIntensity = 2.0f;
        plane->turbulenceSpeed = 1.0f;
        runtime.RunFrames(2);
    }

    void Restart() {
        plane->transform().SetPositionAndRotation({0.0f, 200.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        body_->velocity = {0.0f, 0.0f, -40.0f};
        body_->angularVelocity = glm::vec3(0.0f);
    }

private:
    Rigidbody* body_ = nullptr;
};

}  // namespace

// The controller's own work for one physics step: measuring (ground ray), the model, writing the body.
static void BM_FlightControllerUpdate(benchmark::State& state) {
    FlightBenchScene scene;
    for (auto _ : state) {
        scene.plane->FixedUpdate();
        benchmark::DoNotOptimize(scene.plane->altitude());
    }
}
BENCHMARK(BM_FlightControllerUpdate);

// A whole fixed step of the flying scene: the controller, then the physics world stepping the plane.
static void BM_FlightFixedStepWithPhysics(benchmark::State& state) {
    FlightBenchScene scene;
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 250 == 0) {
            // Back to the start now and then, so the plane stays over the runway in a steady turn.
            state.PauseTiming();
            scene.Restart();
            state.ResumeTiming();
        }
        scene.runtime.Step(0.02);
        benchmark::DoNotOptimize(scene.plane->forwardSpeed());
    }
}
BENCHMARK(BM_FlightFixedStepWithPhysics);
