#pragma once
#include <functional>
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/HeightGrid.h"

// Static ground made of heights over a rectangle of the object's local XZ plane. Until it has heights
// it takes no part.
class TerrainCollider : public Collider {
public:
    // False, with a logged error naming the problem, for a grid that cannot make ground; the
    // collider then keeps what it had.
    bool SetHeights(HeightGrid grid);
    // Samples height(x, z) (local units) on a columns x rows grid over the rectangle [min, max].
    bool SetHeights(const std::function<float(float x, float z)>& height, glm::vec2 min, glm::vec2 max,
                    int columns, int rows);
    const HeightGrid* heights() const { return heights_.get(); }

    bool canJoinRigidbody() const override { return false; }
    ColliderShape Shape() const override;

private:
    std::shared_ptr<const HeightGrid> heights_;
    glm::vec3 shapeOrigin_{0.0f};
};
