#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/ProxyTag.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class Rigidbody;
struct ColliderEntry;

// What the physics world keeps for one rigid body: a Bullet body whose shape is made of the solid
// colliders attached to it, and the triggers that ride along.
struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    std::shared_ptr<ObjectLife> life;
    uint64_t id = 0;

    std::unique_ptr<btCollisionShape> placeholder;  // the shape while no solid collider is attached
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> solids;  // in the order of the compound's parts
    std::vector<ColliderEntry*> riders;

    bool active = false;  // its object is shown
    bool inWorld = false;
    bool partsChanged = true;
    bool kinematic = false;
    float mass = 0.0f;
    bool massWarned = false;

    PhysicsPose pose;                                         // as last read from or written to the transform
    glm::vec3 velocity{0.0f}, angularVelocity{0.0f};          // as last written to the component
    glm::vec3 stepVelocity{0.0f}, stepAngularVelocity{0.0f};  // at the start of the step

    ProxyTag tag;

    ~BodyEntry();
    bool alive() const { return life->alive; }
};
