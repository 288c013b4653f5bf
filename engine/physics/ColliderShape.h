#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/physics/CollisionMesh.h"
#include "engine/physics/HeightGrid.h"

// The geometry a collider stands for, in its object's local units, before scale. The physics world
// compares it every step and rebuilds the collider's shape when it changes, so colliders can keep
// their sizes in plain fields.
struct ColliderShape {
    enum class Kind : uint8_t { None, Box, Sphere, Capsule, Terrain, Mesh };
    enum class Axis : uint8_t { X, Y, Z };

    Kind kind = Kind::None;  // None takes no part (a terrain or mesh without data)
    glm::vec3 size{0.0f};    // box: full size; sphere: radius in x; capsule: radius in x, height in y
    Axis axis = Axis::Y;     // capsule length axis
    glm::vec3 origin{0.0f};  // where the shape's own centre sits, relative to the collider's centre
    std::shared_ptr<const HeightGrid> heights;
    std::shared_ptr<const CollisionMesh> mesh;

    bool operator==(const ColliderShape&) const = default;
};
