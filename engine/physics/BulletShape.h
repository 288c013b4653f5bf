#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/physics/ColliderShape.h"

class btCollisionShape;
struct CollisionMesh;

// A collider's Bullet shape together with the data it reads from (triangles, heights), so that both
// live exactly as long as each other.
class BulletShape {
public:
    // The shape for `shape` at the given (positive) world scale.
    static std::unique_ptr<BulletShape> Make(const ColliderShape& shape, const glm::vec3& scale);
    ~BulletShape();

    btCollisionShape* shape() const;

    // Builds a mesh's shape ahead, on any thread (a loading worker), so the collider that later takes
    // it at this scale finds it built.
    static void Prepare(const std::shared_ptr<const CollisionMesh>& mesh, const glm::vec3& scale);

private:
    struct SharedMesh;
    static std::shared_ptr<SharedMesh> MeshShape(const std::shared_ptr<const CollisionMesh>& mesh,
                                                 const glm::vec3& scale);

    BulletShape() = default;
    // A triangle mesh's tree takes long to build, and a static shape can serve many colliders: one per
    // mesh and scale, while the mesh is held outside the cache.
    std::shared_ptr<SharedMesh> sharedMesh_;
    std::shared_ptr<const HeightGrid> heights_;
    std::unique_ptr<btCollisionShape> shape_;  // last, so it goes before what it reads
};
