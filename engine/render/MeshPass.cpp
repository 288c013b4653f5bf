#include "engine/render/MeshPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/FrameUniforms.h"

namespace {
const char* kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
#ifdef PIXEL_FOG
out vec3 vWorld;
#endif
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The cofactor matrix turns normals right under any scale, mirrors included, without an inverse.
    mat3 m = mat3(model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float handedness = dot(m[0], cofactor[0]) < 0.0 ? -1.0 : 1.0;
    vec3 normal = normalize(cofactor * aNormal * handedness + vec3(0.0, 1e-6, 0.0));
    // Faces are flat, so lighting per vertex is lighting per face.
    float diffuse = max(dot(normal, lightDirection.xyz), 0.0);
    vec3 ambient = mix(ambientGround.rgb, ambientSky.rgb, normal.y * 0.5 + 0.5);
    vec4 albedo = aColor * aTint;
    vec3 lit = albedo.rgb * (ambient + lightColor.rgb * diffuse);
#ifdef PIXEL_FOG
    vColor = vec4(lit, albedo.a);
    vWorld = world.xyz;
#else
    vColor = vec4(mix(fog.rgb, lit, FogVisibility(world.xyz)), albedo.a);
#endif
    gl_Position = viewProjection * world;
}
)";

const char* kFragmentBody = R"(
#ifdef PIXEL_FOG
in vec3 vWorld;
#endif
in vec4 vColor;
out vec4 fragColor;
void main() {
#ifdef PIXEL_FOG
    fragColor = vec4(mix(fog.rgb, vColor.rgb, FogVisibility(vWorld)), vColor.a);
#else
    fragColor = vColor;
#endif
}
)";

// Fog worked out at the vertices and blended across a triangle strays from the true curve by at most
// (edge * density)^2 / 4 of visibility, edge being the triangle's longest. Meshes whose triangles are no
// longer than this many fog lengths (1 / density) take it per vertex, under half a step of an 8-bit
// colour; meshes of longer triangles (a ground of a few big ones) keep it per pixel.
constexpr float kVertexFogSpan = 0.2f;
// Past this many fog lengths a mesh's colour is the fog's to within half a step of an 8-bit colour, even
// for the brightest lit windows (exp(-x^2) < 1/1024): it is left out, as the fog hides it anyway.
constexpr float kFogOpaqueSpan = 2.64f;
}  // namespace

std::unique_ptr<MeshPass> MeshPass::Create(std::string* error) {
    std::unique_ptr<MeshPass> pass(new MeshPass());
    auto build = [&](const char* name, const char* defines) {
        const std::string header =
            std::string("#version 300 es\nprecision highp float;\n") + defines + FrameUniforms::kGlsl;
        auto program =
            GlProgram::Build(name, (header + kVertexBody).c_str(), (header + kFragmentBody).c_str(), error);
        if (program) program->BindBlock("Frame", FrameUniforms::kBindingPoint);
        return program;
    };
    if (!(pass->vertexFogProgram_ = build("mesh", ""))) return nullptr;
    if (!(pass->pixelFogProgram_ = build("mesh with fog per pixel", "#define PIXEL_FOG 1\n"))) return nullptr;
    glGenBuffers(1, &pass->instanceBuffer_);
    return pass;
}

MeshPass::~MeshPass() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

MeshPass::Sphere MeshPass::WorldBounds(const MeshCache::GpuMesh& gpu, const glm::mat4& model) {
    const float scale = std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                            glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                            glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
    return {glm::vec3(model * glm::vec4(gpu.boundsCenter, 1.0f)), gpu.boundsRadius * scale, scale};
}

bool MeshPass::Visible(const Sphere& bounds) const {
    for (const glm::vec4& plane : frustum_) {
        if (glm::dot(glm::vec3(plane), bounds.center) + plane.w < -bounds.radius) return false;
    }
    return true;
}

void MeshPass::Prepare(const std::vector<MeshDraw>& draws, const RenderCamera& camera,
                       const FrameUniforms& uniforms, MeshCache& cache, uint64_t frame) {
    // The view's six planes, pointing inwards, from the rows of the matrix.
    const glm::mat4 m = glm::transpose(uniforms.viewProjection);
    const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                 m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (int i = 0; i < 6; ++i)
        frustum_[i] = planes[i] / glm::length(glm::vec3(planes[i]));

    instances_.clear();
    opaqueRuns_.clear();
    transparentRuns_.clear();
    scratch_.clear();
    const glm::vec3 forward = camera.Forward();
    const float longestVertexFogEdge =
        uniforms.fog.w > 0.0f ? kVertexFogSpan / uniforms.fog.w : std::numeric_limits<float>::infinity();
    const float fogOpaqueDistance =
        uniforms.fog.w > 0.0f ? kFogOpaqueSpan / uniforms.fog.w : std::numeric_limits<float>::infinity();
    size_t opaqueCount = 0;
    for (const MeshDraw& draw : draws) {
        if (!draw.mesh) continue;
        const MeshCache::GpuMesh* gpu = cache.Get(*draw.mesh, frame);
        if (!gpu) continue;
        const Sphere bounds = WorldBounds(*gpu, draw.model);
        if (!Visible(bounds)) continue;
        const float cameraDistance = glm::distance(bounds.center, camera.position);
        if (cameraDistance - bounds.radius > fogOpaqueDistance) continue;
        const bool transparent = draw.mesh->transparent || draw.tint.a < 0.999f;
        // By the middle of the mesh, so the tiles of a world mesh (all placed at the origin) sort apart.
        const float depth = glm::dot(bounds.center - camera.position, forward);
        const bool mirrored = glm::determinant(glm::mat3(draw.model)) < 0.0f;
        const bool pixelFog = gpu->longestEdge * bounds.scale > longestVertexFogEdge;
        // A mesh around the camera (the terrain, the sea) is mostly behind what stands on it: drawn after
        // the rest, its hidden pixels fail the depth test before they are shaded.
        const bool aroundCamera = cameraDistance < bounds.radius;
        scratch_.push_back({gpu,
                            (transparent ? kTransparent : 0u) | (aroundCamera ? kAroundCamera : 0u) |
                                (pixelFog ? kPixelFog : 0u) | (mirrored ? kMirrored : 0u),
                            depth, &draw});
        if (!transparent) ++opaqueCount;
    }
    // Opaque first, grouped by shader and mesh, those around the camera last; then transparent, far to
    // near.
    std::sort(scratch_.begin(), scratch_.end(), [](const Sortable& a, const Sortable& b) {
        const uint32_t aTransparent = a.key & kTransparent, bTransparent = b.key & kTransparent;
        if (aTransparent != bTransparent) return aTransparent < bTransparent;
        if (aTransparent) return a.depth > b.depth;
        if (a.key != b.key) return a.key < b.key;
        if (a.gpu != b.gpu) return a.gpu < b.gpu;
        return a.depth < b.depth;  // near first, so hidden pixels fail the depth test before shading
    });
    for (size_t i = 0; i < scratch_.size(); ++i) {
        const Sortable& item = scratch_[i];
        std::vector<Run>& runs = i < opaqueCount ? opaqueRuns_ : transparentRuns_;
        const bool mirrored = (item.key & kMirrored) != 0;
        const bool pixelFog = (item.key & kPixelFog) != 0;
        if (runs.empty() || runs.back().gpu != item.gpu || runs.back().mirrored != mirrored ||
            runs.back().pixelFog != pixelFog) {
            runs.push_back({item.gpu, instances_.size(), 0, mirrored, pixelFog});
        }
        ++runs.back().instanceCount;
        instances_.push_back({item.draw->model, item.draw->tint});
    }
    if (instances_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = instances_.size() * sizeof(MeshInstance);
    if (bytes > instanceBufferBytes_) {
        instanceBufferBytes_ = std::max(bytes, instanceBufferBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBufferBytes_), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

void MeshPass::DrawRuns(const std::vector<Run>& runs, RenderStats& stats, bool handOverHalfway) {
    int64_t total = 0;
    if (handOverHalfway) {
        for (const Run& run : runs)
            total += static_cast<int64_t>(run.gpu->indexCount) * run.instanceCount;
    }
    int64_t submitted = 0;
    bool handedOver = !handOverHalfway;
    const GlProgram* current = nullptr;
    for (const Run& run : runs) {
        const GlProgram* program = run.pixelFog ? pixelFogProgram_.get() : vertexFogProgram_.get();
        if (program != current) {
            current = program;
            program->Use();
        }
        glFrontFace(run.mirrored ? GL_CW : GL_CCW);
        glBindVertexArray(run.gpu->vertexArray);
        MeshCache::PointInstanceAttributes(instanceBuffer_, run.firstInstance * sizeof(MeshInstance));
        glDrawElementsInstanced(GL_TRIANGLES, run.gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                                run.instanceCount);
        ++stats.drawCalls;
        stats.meshesDrawn += run.instanceCount;
        stats.triangles += static_cast<int64_t>(run.gpu->indexCount / 3) * run.instanceCount;
        submitted += static_cast<int64_t>(run.gpu->indexCount) * run.instanceCount;
        if (!handedOver && 2 * submitted >= total && &run != &runs.back()) {
            handedOver = true;
            glFlush();
        }
    }
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

void MeshPass::DrawOpaque(RenderStats& stats, bool handOverHalfway) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    DrawRuns(opaqueRuns_, stats, handOverHalfway);
}

void MeshPass::DrawTransparent(RenderStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawRuns(transparentRuns_, stats, false);
    glDepthMask(GL_TRUE);
}
