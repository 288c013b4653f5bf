/*
 * Checks a triangle soup for use as a collider and splits it into smaller meshes over an XZ grid.
 * Pieces runs Problem first, because its loops index positions without a bounds check. Both leave
 * the source mesh as it is, and the pieces hold their own copies of the positions they use.
 */
#include "engine/physics/CollisionMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::string CollisionMesh::Problem() const {
    if (indices.empty()) return "has no triangles";
    if (indices.size() % 3 != 0)
        return "has " + std::to_string(indices.size()) + " indexes, not a whole number of triangles";
    // With 4 positions, indexes 0 to 3 pass and 4 is reported.
    for (uint32_t i : indices)
        if (i >= positions.size())
            return "has index " + std::to_string(i) + " past its " + std::to_string(positions.size()) +
                   " positions";
    for (const glm::vec3& p : positions)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return "has a position that is not finite";
    return {};
}

std::vector<CollisionMesh> CollisionMesh::Pieces(int across) const {
    if (!Problem().empty()) return {*this};  // whoever makes a collider of it hears what is wrong
    across = std::max(across, 1);
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const glm::vec3& p : positions) {
        low = glm::min(low, glm::vec2(p.x, p.z));
        high = glm::max(high, glm::vec2(p.x, p.z));
    }
    // An extent of 10 split across 4 gives cells 2.5 wide. A flat wall with no extent in X would
    // give 0 and a division by zero below, so the width has a floor and the wall falls into column
    // 0.
    const glm::vec2 cell = glm::max((high - low) / static_cast<float>(across), glm::vec2(1e-6f));
    std::vector<CollisionMesh> cells(static_cast<size_t>(across * across));
    // Each position's copy in the cell that took it last; a position shared across cells is copied into
    // each of them.
    std::vector<int> takenBy(positions.size(), -1);
    std::vector<uint32_t> copyAt(positions.size(), 0);
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const glm::vec3 centre =
            (positions[indices[t]] + positions[indices[t + 1]] + positions[indices[t + 2]]) / 3.0f;
        // A centre on the high edge gives 10 / 2.5 = 4, one past the last column, so it is clamped
        // to 3.
        const int column = std::clamp(static_cast<int>((centre.x - low.x) / cell.x), 0, across - 1);
        const int row = std::clamp(static_cast<int>((centre.z - low.y) / cell.y), 0, across - 1);
        const int at = row * across + column;
        CollisionMesh& piece = cells[static_cast<size_t>(at)];
        for (size_t corner = 0; corner < 3; ++corner) {
            const uint32_t old = indices[t + corner];
            // Triangles that go back to a cell after another cell took a position copy it again,
            // so a piece may hold duplicates; its triangles keep their form.
            if (takenBy[old] != at) {
                takenBy[old] = at;
                copyAt[old] = static_cast<uint32_t>(piece.positions.size());
                piece.positions.push_back(positions[old]);
            }
            piece.indices.push_back(copyAt[old]);
        }
    }
    // After this, a piece's place in the list no longer tells its row and column.
    std::erase_if(cells, [](const CollisionMesh& piece) { return piece.indices.empty(); });
    return cells;
}
