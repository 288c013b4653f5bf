#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

class Rigidbody;

// A shape that takes part in physics: solid, or a trigger volume that only reports what passes
// through it. It belongs to the nearest Rigidbody on its object or an ancestor (several colliders
// of one body move as one); without one it is static, and moving it by code simply moves it.
//
// Trigger and collision hooks reach every component on the collider's object and on its rigid
// body's object, enabled or not (so a hook can switch a behaviour on), as long as the object is
// shown. A disabled collider, or one on a hidden object, takes no part and gets no exit hook;
// taking part again inside a volume enters it again.
class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f};  // offset of the shape from the object's origin, in local units

    bool isEnabled() const override { return enabled_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }
    // Alive, enabled and on a shown object.
    bool takesPart() const;

    // The rigid body this collider moves with, or null when static.
    Rigidbody* attachedRigidbody() const;
    // Terrain and mesh colliders stay static even below a rigid body.
    virtual bool canJoinRigidbody() const { return true; }

    virtual ColliderShape Shape() const = 0;

    void Awake() final;

private:
    bool enabled_ = true;
};
