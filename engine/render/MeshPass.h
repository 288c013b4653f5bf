#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/MeshCache.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/MeshInstance.h"
#include "engine/render/RenderCamera.h"
#include "engine/render/RenderStats.h"

// Lit, fogged meshes. Draws of the same mesh become one instanced draw call; transparent ones (the
// mesh's flag, or a tint with alpha below 1) are drawn after, far to near, blended.
class MeshPass {
public:
    static std::unique_ptr<MeshPass> Create(std::string* error);
    ~MeshPass();

    // Splits the frame's draws and uploads their instances; call once per frame before drawing.
    // Draws wholly outside the view (`viewProjection`'s frustum) are dropped here.
    void Prepare(const std::vector<MeshDraw>& draws, const RenderCamera& camera,
                 const glm::mat4& viewProjection, MeshCache& cache, uint64_t frame);
    void DrawOpaque(RenderStats& stats);
    void DrawTransparent(RenderStats& stats);

private:
    struct Run {
        const MeshCache::GpuMesh* gpu = nullptr;
        size_t firstInstance = 0;
        int instanceCount = 0;
        bool mirrored = false;  // a negative scale turns the triangles' winding round
    };
    MeshPass() = default;
    void DrawRuns(const std::vector<Run>& runs, RenderStats& stats);
    bool Visible(const MeshCache::GpuMesh& gpu, const glm::mat4& model) const;

    glm::vec4 frustum_[6];

    std::unique_ptr<GlProgram> program_;
    unsigned instanceBuffer_ = 0;
    size_t instanceBufferBytes_ = 0;
    std::vector<MeshInstance> instances_;
    std::vector<Run> opaqueRuns_;
    std::vector<Run> transparentRuns_;
    struct Sortable {
        const MeshCache::GpuMesh* gpu;
        uint64_t key;  // transparent and mirrored bits: what splits runs besides the mesh
        float depth;
        const MeshDraw* draw;
    };
    std::vector<Sortable> scratch_;
};
