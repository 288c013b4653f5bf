#include "engine/physics/CollisionMesh.h"

#include <cmath>

std::string CollisionMesh::Problem() const {
    if (indices.empty()) return "has no triangles";
    if (indices.size() % 3 != 0)
        return "has " + std::to_string(indices.size()) + " indexes, not a whole number of triangles";
    for (uint32_t i : indices)
        if (i >= positions.size())
            return "has index " + std::to_string(i) + " past its " + std::to_string(positions.size()) +
                   " positions";
    for (const glm::vec3& p : positions)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return "has a position that is not finite";
    return {};
}
