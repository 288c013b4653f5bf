/*
 * Keeps a shared mesh that has passed Problem and describes it as a ColliderShape. Both setters go
 * through the same check.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

bool MeshCollider::SetMesh(CollisionMesh mesh) {
    return SetMesh(std::make_shared<const CollisionMesh>(std::move(mesh)));
}

bool MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    // Null is refused without a log, and the present mesh stays.
    if (!mesh) return false;
    std::string problem = mesh->Problem();
    if (!problem.empty()) {
        Log::Error("physics", "mesh collider on '" + (gameObject() ? gameObject()->name : std::string()) +
                                  "': mesh " + problem);
        return false;
    }
    mesh_ = std::move(mesh);
    return true;
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape shape;
    if (!mesh_) return shape;
    shape.kind = ColliderShape::Kind::Mesh;
    // Shapes compare this pointer, not the triangles, so an equal mesh in another shared_ptr
    // counts as a change.
    shape.mesh = mesh_;
    return shape;
}
