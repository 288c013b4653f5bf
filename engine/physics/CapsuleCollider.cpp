/*
 * Packs radius and height into size.x and size.y, with negative values made positive.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.size = glm::vec3(std::abs(radius), std::abs(height), 0.0f);
    shape.axis = axis;
    return shape;
}
