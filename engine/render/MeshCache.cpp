/*
 * Keeps one entry per mesh identity and turns meshes into GL buffers on demand. Get finds or makes
 * the entry and, when it is new or its revision differs, runs Upload, which takes the residency's
 * packed form or packs the mesh itself before UploadPacked fills the buffers. A mesh with a
 * residency then gives up its CPU copy, and Evict spares its entry while the residency lives.
 * Uploading and freeing, the destructor included, need the GL context to be current.
 */
#include "engine/render/MeshCache.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/FreedMemory.h"
#include "engine/render/MeshInstance.h"
#include "engine/render/PackedMesh.h"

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
    // A new entry has revision 0, which a mesh may have too, so `inserted` is tested as well. Map
    // entries don't move on rehash: the returned pointer holds until Evict or Forget erases it.
    auto [it, inserted] = meshes_.try_emplace(mesh.identity.value);
    GpuMesh& gpu = it->second;
    if (inserted || gpu.revision != mesh.revision) Upload(mesh, gpu);
    gpu.lastUsedFrame = frame;
    return gpu.valid ? &gpu : nullptr;
}

void MeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    ++uploads_;
    // Recorded before anything can fail, so a mesh that can't be drawn is tried and logged once
    // per revision, not every frame.
    gpu.revision = mesh.revision;
    gpu.valid = false;
    MeshResidency* residency = mesh.residency.get();
    std::shared_ptr<const PackedMesh> packed = residency ? residency->Packed() : nullptr;
    if (!packed) {
        try {
            // Inside the try because the refill may throw. The lease ends with this block, so it
            // doesn't hold up the drop below.
            const MeshDataLease lease(mesh);  // refills vertices that an earlier upload dropped
            packed = std::make_shared<const PackedMesh>(PackedMesh::Pack(mesh));
        } catch (const std::exception& e) {
            Log::Error("render", "mesh \"" + mesh.name +
                                     "\" is not drawn: its vertices could not be made again (" + e.what() +
                                     ")");
            return;
        }
    }
    if (!packed->problem.empty()) {
        Log::Error("render", "mesh \"" + mesh.name + "\" is not drawn: " + packed->problem);
        return;
    }
    if (packed->indices.empty()) return;  // nothing to draw is not an error: an empty chunk, a hidden part
    UploadPacked(*packed, gpu);
    const bool large = packed->vertices.size() >= kLargeMeshBytes;
    // Let go before the residency drops its own reference, so the packed memory can really be
    // freed by the time it is returned to the system.
    packed.reset();
    if (residency) {
        residency->DropCpuCopyWhenIdle();
        gpu.onlyCopyOf = mesh.residency.Watch();
        if (large) FreedMemory::ReturnToSystem();
    }
}

void MeshCache::UploadPacked(const PackedMesh& packed, GpuMesh& gpu) {
    gpu.boundsCenter = packed.boundsCenter;
    gpu.boundsRadius = packed.boundsRadius;
    // A later revision reuses the names; glBufferData replaces their storage.
    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    // Bound first, because the vertex array records the attribute layouts and the index buffer
    // binding that follow.
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.vertices.size()), packed.vertices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(packed.Stride());
    // GL widens the packed normal and colour back to floats for the shader.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                          reinterpret_cast<const void*>(sizeof(glm::vec3)));
    glEnableVertexAttribArray(2);
    // Byte colours are normalised, 255 becoming 1.0; half floats are read as they are.
    glVertexAttribPointer(2, 4, packed.byteColours ? GL_UNSIGNED_BYTE : GL_HALF_FLOAT,
                          packed.byteColours ? GL_TRUE : GL_FALSE, stride,
                          reinterpret_cast<const void*>(PackedMesh::kPositionAndNormalBytes));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.indices.size() * sizeof(uint32_t)),
                 packed.indices.data(), GL_STATIC_DRAW);
    // Divisor 1 steps these once per instance. Their pointers are left to PointInstanceAttributes,
    // as each run starts elsewhere in the instance buffer.
    for (GLuint location = MeshInstance::kFirstLocation; location < MeshInstance::kFirstLocation + 5;
         ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(packed.indices.size());
    gpu.valid = true;
}

void MeshCache::PointInstanceAttributes(unsigned instanceBuffer, size_t byteOffset) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    // A matrix takes four attributes, one per column: column 2 starts 32 bytes into `model`.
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
        // Added rather than subtracted, since `frame - maxAgeFrames` would wrap in early frames.
        // Last used at 100 with an age of 60, an entry goes at frame 161.
        if (!onlyCopy && frame > it->second.lastUsedFrame + maxAgeFrames) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Frees even an only copy; the next Get uploads again, refilling the vertices through a lease.
void MeshCache::Forget(const Mesh& mesh) {
    auto it = meshes_.find(mesh.identity.value);
    if (it == meshes_.end()) return;
    Free(it->second);
    meshes_.erase(it);
}
