#pragma once
#include "engine/physics/Collider.h"

// A capsule around the collider's centre: `height` is the whole length, end caps included, along
// `axis` (never shorter than the diameter).
class CapsuleCollider : public Collider {
public:
    using Axis = ColliderShape::Axis;

    float radius = 0.5f;
    float height = 2.0f;
    Axis axis = Axis::Y;

    ColliderShape Shape() const override;
};
