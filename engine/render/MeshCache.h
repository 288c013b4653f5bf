#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

struct PackedMesh;

// The meshes' copies on the GPU, uploaded once and again only when a mesh's revision changes. Copies
// that no frame has drawn for a while are freed, so meshes of an unloaded scene don't pile up, except
// those whose CPU copy was dropped on upload (see MeshResidency): they stay while their mesh lives.
// Vertices go to the driver packed (see PackedMesh), half the size of MeshVertex.
class MeshCache {
public:
    struct GpuMesh {
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int indexCount = 0;
        uint32_t revision = 0;
        uint64_t lastUsedFrame = 0;
        bool valid = false;            // false for meshes that cannot be drawn (bad indices, no triangles)
        glm::vec3 boundsCenter{0.0f};  // a sphere around every vertex, in the mesh's own space
        float boundsRadius = 0.0f;
        // Set when this is the mesh's only copy: it is not evicted while the mesh lives.
        std::weak_ptr<MeshResidency> onlyCopyOf;
    };

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The GPU copy of the mesh, uploading it if needed; null when it has nothing drawable (logged once).
    const GpuMesh* Get(const Mesh& mesh, uint64_t frame);
    // Frees copies not used since `frame - maxAgeFrames`.
    void Evict(uint64_t frame, uint64_t maxAgeFrames);
    void Forget(const Mesh& mesh);
    size_t Size() const { return meshes_.size(); }
    int UploadsSinceStart() const { return uploads_; }

    // Called while the mesh's vertex array is bound: where the per-instance attributes read from.
    static void PointInstanceAttributes(unsigned instanceBuffer, size_t byteOffset);

private:
    void Upload(const Mesh& mesh, GpuMesh& gpu);
    void UploadPacked(const PackedMesh& packed, GpuMesh& gpu);
    static constexpr size_t kLargeMeshBytes = 512 * 1024;  // packed vertices
    static void Free(GpuMesh& gpu);

    std::unordered_map<uint64_t, GpuMesh> meshes_;
    int uploads_ = 0;
};
