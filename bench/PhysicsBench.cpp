/*
 * Times the physics world at two jobs: stepping a crowded level and casting a ray down onto
 * terrain. Each benchmark owns a Runtime. The level is laid out from a fixed seed, and its plane
 * is moved by hand before each direct call to the world's fixed step, so the rest of a game frame
 * stays out of the figure. The trigger hooks heard on the way are summed afterwards to show how
 * much work the steps held.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"

namespace {

// Counts what passes through, as a checkpoint or coin would look at it.
class PassCounter : public Behaviour {
public:
    // Enter and stay share one tally, so it counts hook calls, not separate visits.
    int passes = 0;
    void OnTriggerEnter(Collider*) override { ++passes; }
    void OnTriggerStay(Collider*) override { ++passes; }
};

constexpr float kCourseLength = 3000.0f;
constexpr float kSpeedPerStep = 2.0f;  // 100 units a second

// A level's worth of physics: 300 trigger volumes along the course, 200 obstacles around it, a
// kinematic plane flying through.
struct BusyLevel {
    Runtime runtime;
    GameObject* plane = nullptr;

    BusyLevel() {
        uint32_t seed = 24;
        auto next = [&seed](float lo, float hi) {
            // Unsigned overflow wraps by definition, which keeps the sequence repeatable.
            seed = seed * 1664525u + 1013904223u;
            // The upper 24 bits fit a float exactly and give a fraction from 0 up to, but not
            // including, 1: half way, next(-30, 30) returns 0.
            return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < 300; ++i) {
            GameObject* volume = GameObject::Create("volume");
            // Volumes stand 10 units apart along the course, number 150 at z = -1500. Some miss
            // the plane: one centred at y = 60 and 10 high starts at 55, above the plane's top at
            // 51.
            volume->transform.localPosition =
                glm::vec3(next(-30, 30), next(40, 60), -kCourseLength * i / 300.0f);
            auto* box = volume->AddComponent<BoxCollider>();
            box->size = glm::vec3(next(10, 40), next(10, 40), next(2, 20));
            box->isTrigger = true;
            volume->AddComponent<PassCounter>();
        }
        for (int i = 0; i < 200; ++i) {
            GameObject* obstacle = GameObject::Create("obstacle");
            obstacle->layer = 3;
            // Sides alternate. The nearest centre is 30 out and the widest box reaches 15 back, so
            // obstacles stay clear of the plane, which spans 4 to either side of x = 0.
            float side = i % 2 ? 1.0f : -1.0f;
            obstacle->transform.localPosition =
                glm::vec3(side * next(30, 300), next(0, 100), -next(0, kCourseLength));
            obstacle->AddComponent<BoxCollider>()->size = glm::vec3(next(5, 30), next(10, 120), next(5, 30));
        }
        plane = GameObject::Create("plane");
        plane->transform.localPosition = glm::vec3(0, 50, 0);
        auto* body = plane->AddComponent<Rigidbody>();
        // Fly sets the position itself, so forces and gravity must not move the body.
        body->isKinematic = true;
        plane->AddComponent<BoxCollider>()->size = glm::vec3(8, 2, 10);
        Fly(1);  // everything joins the world
    }

    void Fly(int steps) {
        PhysicsWorld& world = runtime.Get<PhysicsWorld>();
        for (int i = 0; i < steps; ++i) {
            glm::vec3& p = plane->transform.localPosition;
            // The test looks at the position before the move, so the plane reaches -3002 before it
            // jumps back to 0: a lap takes 1502 steps.
            p.z = p.z < -kCourseLength ? 0.0f : p.z - kSpeedPerStep;
            world.FixedStep(0.02f);
        }
    }
};

void BM_PhysicsStepBusy(benchmark::State& state) {
    BusyLevel level;
    for (auto _ : state)
        level.Fly(1);
    // How busy it was: trigger hooks heard per step (the plane is inside a few volumes most steps).
    int passes = 0;
    for (PassCounter* counter : level.runtime.FindObjectsOfType<PassCounter>())
        passes += counter->passes;
    // The extra step is the one flown in the constructor, whose hooks are in the sum too.
    state.counters["hooksPerStep"] =
        static_cast<double>(passes) / static_cast<double>(state.iterations() + 1);
    state.SetLabel("300 triggers, 200 obstacles, 1 kinematic plane");
}
BENCHMARK(BM_PhysicsStepBusy)->Unit(benchmark::kMicrosecond);

// The altitude ray a flight controller casts every frame, onto a 257 x 257 terrain.
void BM_PhysicsRaycastTerrain(benchmark::State& state) {
    Runtime runtime;
    GameObject* ground = GameObject::Create("ground");
    ground->AddComponent<TerrainCollider>()->SetHeights(
        [](float x, float z) { return 30.0f * std::sin(x * 0.01f) * std::cos(z * 0.013f); }, glm::vec2(-2000),
        glm::vec2(2000), 257, 257);
    // No physics step runs in this benchmark, so the ground is brought up to date here, before the
    // first ray.
    Physics::SyncTransforms();
    float x = 0.0f;
    for (auto _ : state) {
        // Each ray lands on a new spot, with z following at half of x. Heights stay within 30 of
        // zero, so a ray from 500 down to -500 spans them all.
        x = x > 1900.0f ? -1900.0f : x + 7.3f;
        RaycastHit hit;
        benchmark::DoNotOptimize(
            Physics::Raycast(glm::vec3(x, 500, x * 0.5f), glm::vec3(0, -1, 0), 1000.0f, &hit));
    }
}
BENCHMARK(BM_PhysicsRaycastTerrain)->Unit(benchmark::kMicrosecond);

}  // namespace
