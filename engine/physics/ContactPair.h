#pragma once
#include <cstdint>

#include <glm/glm.hpp>

class Collider;
class Rigidbody;

// Two colliders found touching after a physics step. `a` is the one registered first, so pairs sort
// the same way every run.
struct ContactPair {
    uint64_t idA = 0, idB = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;
    bool trigger = false;
    float depth = 0.0f;  // how far they overlap; the deepest contact of the pair is kept
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};                      // from b towards a
    glm::vec3 velocityA{0.0f}, velocityB{0.0f};  // at the contact, just before the step
};
