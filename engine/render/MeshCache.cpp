#include "engine/render/MeshCache.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/MeshInstance.h"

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
    float longestSquared = 0.0f;
    for (size_t i = 0; i < indexCount; i += 3) {
        const glm::vec3& a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec3& c = mesh.vertices[mesh.indices[i + 2]].position;
        longestSquared = std::max(
            {longestSquared, glm::dot(b - a, b - a), glm::dot(c - b, c - b), glm::dot(a - c, a - c)});
    }
    gpu.longestEdge = std::sqrt(longestSquared);

    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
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
        if (frame > it->second.lastUsedFrame + maxAgeFrames) {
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
