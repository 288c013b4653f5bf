#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/physics/ColliderShape.h"

class btCollisionShape;
class btTriangleMesh;

// A collider's Bullet shape together with the data it reads from (triangles, heights), so that both
// live exactly as long as each other.
class BulletShape {
public:
    // The shape for `shape` at the given (positive) world scale.
    static std::unique_ptr<BulletShape> Make(const ColliderShape& shape, const glm::vec3& scale);
    ~BulletShape();

    btCollisionShape* shape() const { return shape_.get(); }

private:
    BulletShape() = default;
    std::unique_ptr<btTriangleMesh> triangles_;
    std::shared_ptr<const HeightGrid> heights_;
    std::unique_ptr<btCollisionShape> shape_;  // last, so it goes before what it reads
};
