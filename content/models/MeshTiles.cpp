/*
 * Splits a mesh in passes: measure its extent in X and Z, count the triangles of each tile, copy
 * them with their vertices, then keep and name the tiles that got any. The source is only read,
 * but its vertices and indices must be in memory throughout; the catalog holds a lease on them for
 * that. The catalog also cuts a rebuilt mesh again and picks a tile by its place in the result, so
 * the same input must give the same tiles in the same order.
 */
#include "content/models/MeshTiles.h"

#include <algorithm>
#include <limits>
#include <string>

std::vector<Mesh> MeshTiles::Split(const Mesh& mesh, int perSide) {
    perSide = std::max(perSide, 1);
    // With no vertices these stay inverted, the cell size falls back to its minimum, and the
    // result is an empty list.
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const MeshVertex& v : mesh.vertices) {
        low = glm::min(low, glm::vec2(v.position.x, v.position.z));
        high = glm::max(high, glm::vec2(v.position.x, v.position.z));
    }
    // The floor avoids dividing by zero when the mesh has no width along X or Z.
    const glm::vec2 cell = glm::max((high - low) / static_cast<float>(perSide), glm::vec2(1e-3f));
    const size_t tileCount = static_cast<size_t>(perSide) * static_cast<size_t>(perSide);
    auto tileOf = [&](size_t t) -> size_t {
        const glm::vec3 centre =
            (mesh.vertices[mesh.indices[t]].position + mesh.vertices[mesh.indices[t + 1]].position +
             mesh.vertices[mesh.indices[t + 2]].position) /
            3.0f;
        // A centre on the far edge would fall one past the last tile, hence the clamp. With X from
        // -300 to 300 and 3 tiles the cell is 200: 250 gives 2.75, tile 2, and 300 gives 3,
        // clamped to 2.
        const glm::ivec2 at = glm::clamp(glm::ivec2((glm::vec2(centre.x, centre.z) - low) / cell),
                                         glm::ivec2(0), glm::ivec2(perSide - 1));
        return static_cast<size_t>(at.y) * static_cast<size_t>(perSide) + static_cast<size_t>(at.x);
    };
    // Must pass before `tileOf`, which reads the three vertices without checking the indices.
    auto whole = [&](size_t t) {
        return mesh.indices[t] < mesh.vertices.size() && mesh.indices[t + 1] < mesh.vertices.size() &&
               mesh.indices[t + 2] < mesh.vertices.size();
    };
    // Counted first, so each tile is allocated once at its size: the world's meshes are split while the
    // game loads, when memory is at its peak.
    std::vector<size_t> triangles(tileCount, 0);
    // One or two indices left over at the end are ignored. The copying loop below must skip the
    // same triangles, or the counts won't fit.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        if (whole(t)) ++triangles[tileOf(t)];
    std::vector<Mesh> tiles(tileCount);
    for (size_t tile = 0; tile < tileCount; ++tile) {
        tiles[tile].indices.reserve(triangles[tile] * 3);
        tiles[tile].vertices.reserve(std::min(triangles[tile] * 3, mesh.vertices.size()));
    }
    // Where each of the mesh's vertices went in its tile: a vertex shared by triangles of two tiles is
    // copied into both.
    std::vector<uint32_t> remap(mesh.vertices.size());
    // `tileCount` is one past the last tile, so it marks a vertex not copied yet.
    std::vector<size_t> remapTile(mesh.vertices.size(), tileCount);
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        if (!whole(t)) continue;
        const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        const size_t tile = tileOf(t);
        Mesh& into = tiles[tile];
        for (uint32_t index : {a, b, c}) {
            // Only the latest tile is remembered for a vertex. If triangles go from tile A to B
            // and back to A, a shared vertex is copied into A again, and the new indices point at
            // the new copy.
            if (remapTile[index] != tile) {
                remapTile[index] = tile;
                remap[index] = static_cast<uint32_t>(into.vertices.size());
                into.vertices.push_back(mesh.vertices[index]);
            }
            into.indices.push_back(remap[index]);
        }
    }
    std::vector<Mesh> kept;
    kept.reserve(tileCount);
    for (size_t tile = 0; tile < tileCount; ++tile) {
        if (tiles[tile].indices.empty()) continue;
        tiles[tile].vertices.shrink_to_fit();  // a ground of shared vertices needs fewer than reserved
        Mesh& part = kept.emplace_back(std::move(tiles[tile]));
        // Undoes the row-by-row numbering: with 3 per side, tile 5 is 5 % 3 = 2 along X and 5 / 3
        // = 1 along Z, named "2,1".
        part.name = mesh.name + " " + std::to_string(tile % static_cast<size_t>(perSide)) + "," +
                    std::to_string(tile / static_cast<size_t>(perSide));
        part.transparent = mesh.transparent;
    }
    return kept;
}
