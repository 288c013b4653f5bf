#include "engine/render/MeshCache.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <exception>
#include <vector>

#include <glm/gtc/packing.hpp>

#include "engine/core/Log.h"
#include "engine/render/MeshInstance.h"

namespace {
// A vertex as the mesh shader reads it; GL widens the packed normal and colour back to floats.
struct PackedVertex {
    glm::vec3 position;
    uint32_t normal;  // GL_INT_2_10_10_10_REV, normalised
};
static_assert(sizeof(PackedVertex) == 16);

bool ColoursFitInBytes(const std::vector<MeshVertex>& vertices) {
    for (const MeshVertex& vertex : vertices) {
        if (glm::any(glm::lessThan(vertex.color, glm::vec4(0.0f))) ||
            glm::any(glm::greaterThan(vertex.color, glm::vec4(1.0f))))
            return false;
    }
    return true;
}

// Interleaved: position and normal, then the colour in `colourBytes` (4 or 8).
std::vector<uint8_t> PackVertices(const std::vector<MeshVertex>& vertices, size_t colourBytes) {
    const size_t stride = sizeof(PackedVertex) + colourBytes;
    std::vector<uint8_t> packed(vertices.size() * stride);
    uint8_t* out = packed.data();
    for (const MeshVertex& vertex : vertices) {
        const PackedVertex head{vertex.position, glm::packSnorm3x10_1x2(glm::vec4(vertex.normal, 0.0f))};
        std::memcpy(out, &head, sizeof(head));
        if (colourBytes == 4) {
            const uint32_t colour = glm::packUnorm4x8(vertex.color);
            std::memcpy(out + sizeof(head), &colour, sizeof(colour));
        } else {
            const uint64_t colour = glm::packHalf4x16(vertex.color);
            std::memcpy(out + sizeof(head), &colour, sizeof(colour));
        }
        out += stride;
    }
    return packed;
}
}  // namespace

MeshCache::~MeshCache() {
    for (auto& [id, gpu] : meshes_)
        Free(gpu);
}

void MeshCache::Free(GpuMesh& gpu) {
    if (gpu.vertexArray) glDeleteVertexArrays(1, &gpu.vertexArray);
    if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
    gpu = GpuMesh{};
}

const MeshCache::GpuMesh* MeshCache::Get(const Mesh& mesh, uint64_t frame) {
    auto [it, inserted] = meshes_.try_emplace(mesh.identity.value);
    GpuMesh& gpu = it->second;
    if (inserted || gpu.revision != mesh.revision) Upload(mesh, gpu);
    gpu.lastUsedFrame = frame;
    return gpu.valid ? &gpu : nullptr;
}

void MeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    ++uploads_;
    gpu.revision = mesh.revision;
    gpu.valid = false;
    try {
        const MeshDataLease lease(mesh);  // refills vertices that an earlier upload dropped
        UploadData(mesh, gpu);
    } catch (const std::exception& e) {
        Log::Error("render", "mesh \"" + mesh.name +
                                 "\" is not drawn: its vertices could not be made again (" + e.what() + ")");
        return;
    }
    if (MeshResidency* residency = mesh.residency.get(); residency && gpu.valid) {
        residency->DropCpuCopyWhenIdle();
        gpu.onlyCopyOf = mesh.residency.Watch();
    }
}

void MeshCache::UploadData(const Mesh& mesh, GpuMesh& gpu) {
    const size_t indexCount = mesh.indices.size() - mesh.indices.size() % 3;
    for (size_t i = 0; i < indexCount; ++i) {
        if (mesh.indices[i] >= mesh.vertices.size()) {
            Log::Error("render", "mesh \"" + mesh.name + "\" is not drawn: index " +
                                     std::to_string(mesh.indices[i]) + " is past its " +
                                     std::to_string(mesh.vertices.size()) + " vertices");
            return;
        }
    }
    if (indexCount == 0) return;  // nothing to draw is not an error: an empty chunk, a hidden part
    glm::vec3 low(mesh.vertices[mesh.indices[0]].position), high = low;
    for (const MeshVertex& vertex : mesh.vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    gpu.boundsCenter = (low + high) * 0.5f;
    gpu.boundsRadius = 0.0f;
    for (const MeshVertex& vertex : mesh.vertices) {
        gpu.boundsRadius = std::max(gpu.boundsRadius, glm::length(vertex.position - gpu.boundsCenter));
    }

    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    const bool byteColours = ColoursFitInBytes(mesh.vertices);
    const size_t colourBytes = byteColours ? 4 : 8;
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex) + colourBytes);
    {
        const std::vector<uint8_t> packed = PackVertices(mesh.vertices, colourBytes);
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size()), packed.data(), GL_STATIC_DRAW);
        gpu.gpuBytes = packed.size();
    }
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, byteColours ? GL_UNSIGNED_BYTE : GL_HALF_FLOAT,
                          byteColours ? GL_TRUE : GL_FALSE, stride,
                          reinterpret_cast<const void*>(sizeof(PackedVertex)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    gpu.gpuBytes += indexCount * sizeof(uint32_t);
    for (GLuint location = MeshInstance::kFirstLocation; location < MeshInstance::kFirstLocation + 5;
         ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(indexCount);
    gpu.valid = true;
}

void MeshCache::PointInstanceAttributes(unsigned instanceBuffer, size_t byteOffset) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(MeshInstance::kFirstLocation + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(byteOffset + offsetof(MeshInstance, model) +
                                                            column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(MeshInstance::kFirstLocation + 4, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(byteOffset + offsetof(MeshInstance, tint)));
}

void MeshCache::Evict(uint64_t frame, uint64_t maxAgeFrames) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // A mesh that lives only here stays while it lives: dropping it would mean making it again.
        const bool onlyCopy = !it->second.onlyCopyOf.expired();
        if (!onlyCopy && frame > it->second.lastUsedFrame + maxAgeFrames) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void MeshCache::Forget(const Mesh& mesh) {
    auto it = meshes_.find(mesh.identity.value);
    if (it == meshes_.end()) return;
    Free(it->second);
    meshes_.erase(it);
}

size_t MeshCache::GpuBytes() const {
    size_t bytes = 0;
    for (const auto& [id, gpu] : meshes_)
        bytes += gpu.gpuBytes;
    return bytes;
}
