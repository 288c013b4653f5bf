#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/physics/BulletShape.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/ProxyTag.h"

class btCollisionObject;
class Collider;
class GameObject;
struct BodyEntry;

// What the physics world keeps for one collider. The collider itself is only looked at while its
// life says it is there.
struct ColliderEntry {
    // Static: a Bullet object of its own that stays put unless moved by code. Rider: a trigger on a
    // body, a Bullet object of its own that follows the body. Solid: a part of its body's shape.
    enum class Role { None, Static, Rider, Solid };

    Collider* collider = nullptr;
    std::shared_ptr<ObjectLife> life;
    uint64_t id = 0;

    Role role = Role::None;
    BodyEntry* body = nullptr;
    bool takesPart = false;
    bool trigger = false;
    int layer = 0;

    ColliderShape shape;
    glm::vec3 scale{1.0f};
    std::unique_ptr<BulletShape> bullet;
    std::unique_ptr<btCollisionObject> object;  // Static and Rider
    int partIndex = -1;                         // Solid: index in the body's shape
    PhysicsPose pose;  // Static and Rider: world pose of the shape; Solid: pose in the body

    // Which body it belongs to, remembered until bodies come or go or it changes parent.
    BodyEntry* ownerCache = nullptr;
    GameObject* ownerCacheParent = nullptr;
    uint64_t ownerCacheVersion = ~0ull;

    ProxyTag tag;

    ~ColliderEntry();
    bool alive() const { return life->alive; }
};
