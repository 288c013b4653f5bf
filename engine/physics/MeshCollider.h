#pragma once
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

// A static triangle mesh, for obstacles of any form. Until it has a mesh it takes no part.
class MeshCollider : public Collider {
public:
    // False, with a logged error naming the problem, for a mesh that cannot make a collider; the
    // collider then keeps what it had.
    bool SetMesh(CollisionMesh mesh);
    // One mesh for many colliders (every copy of a scene's city): the physics shape built from it,
    // the costly part, is shared by all of them too.
    bool SetMesh(std::shared_ptr<const CollisionMesh> mesh);
    const CollisionMesh* mesh() const { return mesh_.get(); }

    bool canJoinRigidbody() const override { return false; }
    ColliderShape Shape() const override;

private:
    std::shared_ptr<const CollisionMesh> mesh_;
};
