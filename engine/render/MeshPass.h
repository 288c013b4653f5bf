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
    void Prepare(const std::vector<MeshDraw>& draws, const RenderCamera& camera, MeshCache& cache,
                 uint64_t frame);
    void DrawOpaque(RenderStats& stats);
    void DrawTransparent(RenderStats& stats);

private:
    struct Run {
        const MeshCache::GpuMesh* gpu = nullptr;
        size_t firstInstance = 0;
        int instanceCount = 0;
    };
    MeshPass() = default;
    void DrawRuns(const std::vector<Run>& runs, RenderStats& stats);

    std::unique_ptr<GlProgram> program_;
    unsigned instanceBuffer_ = 0;
    size_t instanceBufferBytes_ = 0;
    std::vector<MeshInstance> instances_;
    std::vector<Run> opaqueRuns_;
    std::vector<Run> transparentRuns_;
    struct Sortable {
        const MeshCache::GpuMesh* gpu;
        uint64_t key;
        float depth;
        const MeshDraw* draw;
    };
    std::vector<Sortable> scratch_;
};
