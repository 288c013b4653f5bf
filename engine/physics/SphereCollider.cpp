/*
 * Describes the ball as a shape with its radius, made non-negative, in size.x.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.size = glm::vec3(std::abs(radius), 0.0f, 0.0f);
    return shape;
}
