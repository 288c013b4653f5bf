#pragma once
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

// Writes every physics hook it receives as "<object>:<Hook>:<other object>" into a shared journal,
// and can run a reaction inside a hook.
class PhysicsProbe : public Behaviour {
public:
    static inline std::vector<std::string> journal;
    std::function<void(Collider*)> onEnter;
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider* other) override {
        Note("Enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider* other) override { Note("Stay", other); }
    void OnTriggerExit(Collider* other) override { Note("Exit", other); }
    void OnCollisionEnter(const Collision& collision) override {
        Note("Collision", collision.collider);
        collisions.push_back(collision);
    }

    static int Count(const std::string& entry) {
        int n = 0;
        for (auto& e : journal)
            n += e == entry;
        return n;
    }

private:
    void Note(const char* hook, Collider* other) {
        journal.push_back(gameObject()->name + ":" + hook + ":" + other->gameObject()->name);
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override { PhysicsProbe::journal.clear(); }

    static constexpr double kStep = 0.02;  // one fixed step per frame
    void Steps(int n) { rt.RunFrames(n, 1.0 / kStep); }

    // A static box, a trigger volume unless said otherwise, with a probe on it.
    GameObject* Volume(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = true,
                       int layer = 0) {
        GameObject* o = GameObject::Create(name);
        o->layer = layer;
        o->transform.localPosition = position;
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        o->AddComponent<PhysicsProbe>();
        return o;
    }

    // A kinematic plane: a body with its box collider on a child, as plane models are built.
    GameObject* KinematicPlane(const std::string& name, glm::vec3 position, int layer = 0) {
        GameObject* plane = GameObject::Create(name);
        plane->layer = layer;
        plane->transform.localPosition = position;
        auto* body = plane->AddComponent<Rigidbody>();
        body->isKinematic = true;
        plane->AddComponent<PhysicsProbe>();
        GameObject* hull = GameObject::Create(name + "Hull", plane);
        hull->layer = layer;
        hull->AddComponent<BoxCollider>()->size = glm::vec3(2.0f, 1.0f, 4.0f);
        return plane;
    }

    Runtime rt;
};
