#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FrameUniforms.h"
#include "engine/render/GlProgram.h"
#include "engine/render/MeshCache.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/MeshInstance.h"
#include "engine/render/RenderCamera.h"
#include "engine/render/RenderStats.h"

// Lit, fogged meshes. Draws of the same mesh become one instanced draw call; transparent ones (the
// mesh's flag, or a tint with alpha below 1) are drawn after, far to near, blended. Fog is worked out
// per vertex for meshes of triangles small against the fog's distance and per pixel for the others.
class MeshPass {
public:
    static std::unique_ptr<MeshPass> Create(std::string* error);
    ~MeshPass();

    // Splits the frame's draws and uploads their instances; call once per frame before drawing.
    // Draws wholly outside the view (the frustum of `uniforms.viewProjection`) or wholly past where the
    // fog is full are dropped here.
    void Prepare(const std::vector<MeshDraw>& draws, const RenderCamera& camera,
                 const FrameUniforms& uniforms, MeshCache& cache, uint64_t frame);
    // `handOverHalfway` flushes once half the triangles are submitted, so a renderer that rasterises on
    // other threads starts on them while this thread sets up the rest.
    void DrawOpaque(RenderStats& stats, bool handOverHalfway = false);
    void DrawTransparent(RenderStats& stats);

private:
    struct Run {
        const MeshCache::GpuMesh* gpu = nullptr;
        size_t firstInstance = 0;
        int instanceCount = 0;
        bool mirrored = false;  // a negative scale turns the triangles' winding round
        bool pixelFog = false;
    };
    struct Sphere {
        glm::vec3 center;
        float radius;
        float scale;  // the model's largest, for the mesh's own lengths
    };
    MeshPass() = default;
    void DrawRuns(const std::vector<Run>& runs, RenderStats& stats, bool handOverHalfway);
    static Sphere WorldBounds(const MeshCache::GpuMesh& gpu, const glm::mat4& model);
    bool Visible(const Sphere& bounds) const;

    glm::vec4 frustum_[6];

    std::unique_ptr<GlProgram> vertexFogProgram_;
    std::unique_ptr<GlProgram> pixelFogProgram_;
    unsigned instanceBuffer_ = 0;
    size_t instanceBufferBytes_ = 0;
    std::vector<MeshInstance> instances_;
    std::vector<Run> opaqueRuns_;
    std::vector<Run> transparentRuns_;
    struct Sortable {
        const MeshCache::GpuMesh* gpu;
        uint32_t key;  // what splits runs besides the mesh: the k* bits
        float depth;
        const MeshDraw* draw;
    };
    std::vector<Sortable> scratch_;
    static constexpr uint32_t kMirrored = 1, kPixelFog = 2, kAroundCamera = 4, kTransparent = 8;
};
