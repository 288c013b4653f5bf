#pragma once
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/flight/FlightController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

// A flat airfield (its top at y = 0, four kilometres across) and trainer planes on it or in the air.
class FlightTestScene {
public:
    Runtime runtime;
    GameObject* ground = MakeGround();

    GameObject* MakeGround() {
        GameObject* g = runtime.CreateObject("runway");
        auto* box = g->AddComponent<BoxCollider>();
        box->size = {4000.0f, 2.0f, 4000.0f};
        g->transform.SetPosition({0.0f, -1.0f, 0.0f});
        return g;
    }

    // Sits on its wheels when `height` is the wheel height (1 m); flies along -Z at `speed`. Planes made
    // side by side get `x` apart so they never meet.
    FlightController* MakePlane(float height = 1.0f, float speed = 0.0f, bool helicopter = false,
                                float x = 0.0f) {
        GameObject* plane = runtime.CreateObject("plane");
        plane->transform.SetPosition({x, height, 0.0f});
        auto* body = plane->AddComponent<Rigidbody>();
        body->mass = 1000.0f;
        body->velocity = {0.0f, 0.0f, -speed};
        auto* hull = plane->AddComponent<BoxCollider>();
        hull->size = {2.0f, 0.8f, 6.0f};  // its bottom 0.6 m above the runway while on the wheels
        auto* controller = plane->AddComponent<FlightController>();
        controller->isHelicopter = helicopter;
        return controller;
    }

    static Rigidbody& BodyOf(FlightController* c) { return *c->gameObject()->GetComponent<Rigidbody>(); }
    static glm::vec3 PositionOf(FlightController* c) { return c->transform().position(); }
    // Degrees of heading, 0 along -Z, positive to the right (toward +X).
    static float HeadingOf(FlightController* c) {
        glm::vec3 f = c->transform().forward();
        return glm::degrees(std::atan2(f.x, -f.z));
    }
};
