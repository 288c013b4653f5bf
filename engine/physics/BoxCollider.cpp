/*
 * Describes a box by its edge lengths, with negative ones made positive.
 */
#include "engine/physics/BoxCollider.h"

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.size = glm::abs(size);
    return shape;
}
