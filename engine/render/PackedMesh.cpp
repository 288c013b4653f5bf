/*
 * Converts a mesh into one interleaved byte buffer plus an index list. Pack checks the indices
 * first, then measures the bounds, then picks one colour format for the whole mesh, because that
 * choice fixes the stride used to write the vertices. A bad index leaves only a problem text, with
 * no vertices or indices filled in.
 */
#include "engine/render/PackedMesh.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/packing.hpp>

#include "engine/render/Mesh.h"

namespace {
// One channel outside 0 to 1 moves the whole mesh to half floats, as bytes would clamp it.
bool ColoursFitInBytes(const std::vector<MeshVertex>& vertices) {
    for (const MeshVertex& vertex : vertices) {
        if (glm::any(glm::lessThan(vertex.color, glm::vec4(0.0f))) ||
            glm::any(glm::greaterThan(vertex.color, glm::vec4(1.0f))))
            return false;
    }
    return true;
}
}  // namespace

PackedMesh PackedMesh::Pack(const Mesh& mesh) {
    PackedMesh packed;
    // Drops a trailing partial triangle: 8 indices become 6.
    const size_t indexCount = mesh.indices.size() - mesh.indices.size() % 3;
    for (size_t i = 0; i < indexCount; ++i) {
        if (mesh.indices[i] >= mesh.vertices.size()) {
            packed.problem = "index " + std::to_string(mesh.indices[i]) + " is past its " +
                             std::to_string(mesh.vertices.size()) + " vertices";
            return packed;
        }
    }
    if (indexCount == 0) return packed;
    packed.indices.assign(mesh.indices.begin(),
                          mesh.indices.begin() + static_cast<std::ptrdiff_t>(indexCount));

    // Reading the first index is valid here: there is at least one triangle and its indices were
    // checked above.
    glm::vec3 low(mesh.vertices[mesh.indices[0]].position), high = low;
    for (const MeshVertex& vertex : mesh.vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    // The sphere sits at the middle of the bounding box and reaches the farthest vertex.
    packed.boundsCenter = (low + high) * 0.5f;
    for (const MeshVertex& vertex : mesh.vertices)
        packed.boundsRadius =
            std::max(packed.boundsRadius, glm::length(vertex.position - packed.boundsCenter));

    packed.byteColours = ColoursFitInBytes(mesh.vertices);
    // Must follow the byteColours choice: 20 bytes with byte colours, 24 with half floats.
    const size_t stride = packed.Stride();
    packed.vertices.resize(mesh.vertices.size() * stride);
    uint8_t* out = packed.vertices.data();
    for (const MeshVertex& vertex : mesh.vertices) {
        const uint32_t normal = glm::packSnorm3x10_1x2(glm::vec4(vertex.normal, 0.0f));
        std::memcpy(out, &vertex.position, sizeof(glm::vec3));
        std::memcpy(out + sizeof(glm::vec3), &normal, sizeof(normal));
        if (packed.byteColours) {
            const uint32_t colour = glm::packUnorm4x8(vertex.color);
            std::memcpy(out + kPositionAndNormalBytes, &colour, sizeof(colour));
        } else {
            const uint64_t colour = glm::packHalf4x16(vertex.color);
            std::memcpy(out + kPositionAndNormalBytes, &colour, sizeof(colour));
        }
        out += stride;
    }
    return packed;
}
