#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

// One trigger or collision notice of a step, waiting to be delivered to both sides.
struct PhysicsEvent {
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    Kind kind = Kind::TriggerEnter;
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // from b towards a
    glm::vec3 velocityA{0.0f}, velocityB{0.0f};
};
