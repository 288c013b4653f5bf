#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

// A triangle soup for a static mesh collider: positions in the collider's local space and three indexes
// per triangle.
struct CollisionMesh {
    std::vector<glm::vec3> positions;
    std::vector<uint32_t> indices;

    size_t triangleCount() const { return indices.size() / 3; }
    // Empty when the mesh can make a collider, else what is wrong with it.
    std::string Problem() const;

    // The triangles split over a grid of `across` by `across` cells laid over the mesh's extent in X and
    // Z, each triangle in the cell of its centre: the non-empty pieces, in cell order. A piece's tree
    // builds in a fraction of the whole one's time, and the pieces' trees can build side by side.
    std::vector<CollisionMesh> Pieces(int across) const;
};
