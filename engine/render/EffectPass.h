#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/effects/TrailDraw.h"
#include "engine/render/BillboardDraw.h"
#include "engine/render/GlProgram.h"
#include "engine/render/RenderCamera.h"
#include "engine/render/RenderStats.h"

// Particles and trails: camera-facing quads and ribbons built on the CPU into one buffer, unlit, fogged,
// tested against the scene's depth but not writing it, drawn in one call: trails, then particles far to
// near, alpha-blended and additive ones interleaved as they lie.
class EffectPass {
public:
    static std::unique_ptr<EffectPass> Create(std::string* error);
    ~EffectPass();
    void Draw(const std::vector<BillboardDraw>& billboards, const std::vector<TrailDraw>& trails,
              const RenderCamera& camera, RenderStats& stats);

    struct Vertex {
        glm::vec3 position;
        glm::vec4 color;
        glm::vec2 uv;  // -1..1 across the quad or ribbon
        float shape;   // 0 soft disc, 1 hard disc, 2 square, 3 ribbon (soft across only); +10 additive
    };

private:
    EffectPass() = default;
    void AddBillboard(const BillboardDraw& billboard, const glm::vec3& right, const glm::vec3& up);
    void AddTrail(const TrailDraw& trail, const glm::vec3& eye);

    std::unique_ptr<GlProgram> program_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    size_t bufferBytes_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<const BillboardDraw*> sorted_;
};
