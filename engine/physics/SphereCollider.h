#pragma once
#include "engine/physics/Collider.h"

// A ball around the collider's centre; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape Shape() const override;
};
