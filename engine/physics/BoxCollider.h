#pragma once
#include "engine/physics/Collider.h"

// A box of `size` (full edge lengths, local units) around the collider's centre.
class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    ColliderShape Shape() const override;
};
