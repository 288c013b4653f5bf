#include "engine/render/MeshPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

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
out vec3 vWorld;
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
    vColor = vec4(albedo.rgb * (ambient + lightColor.rgb * diffuse), albedo.a);
    vWorld = world.xyz;
    gl_Position = viewProjection * world;
}
)";

const char* kFragmentBody = R"(
in vec3 vWorld;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(fog.rgb, vColor.rgb, FogVisibility(vWorld)), vColor.a);
}
)";
}  // namespace

std::unique_ptr<MeshPass> MeshPass::Create(std::string* error) {
    std::unique_ptr<MeshPass> pass(new MeshPass());
    const std::string header =
        std::string("#version 300 es\nprecision highp float;\n") + FrameUniforms::kGlsl;
    pass->program_ =
        GlProgram::Build("mesh", (header + kVertexBody).c_str(), (header + kFragmentBody).c_str(), error);
    if (!pass->program_) return nullptr;
    pass->program_->BindBlock("Frame", FrameUniforms::kBindingPoint);
    glGenBuffers(1, &pass->instanceBuffer_);
    return pass;
}

MeshPass::~MeshPass() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

bool MeshPass::Visible(const MeshCache::GpuMesh& gpu, const glm::mat4& model) const {
    const glm::vec3 center = glm::vec3(model * glm::vec4(gpu.boundsCenter, 1.0f));
    const float scale = std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                            glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                            glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
    const float radius = gpu.boundsRadius * scale;
    for (const glm::vec4& plane : frustum_) {
        if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) return false;
    }
    return true;
}

void MeshPass::Prepare(const std::vector<MeshDraw>& draws, const RenderCamera& camera,
                       const glm::mat4& viewProjection, MeshCache& cache, uint64_t frame) {
    // The view's six planes, pointing inwards, from the rows of the matrix.
    const glm::mat4 m = glm::transpose(viewProjection);
    const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                 m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (int i = 0; i < 6; ++i)
        frustum_[i] = planes[i] / glm::length(glm::vec3(planes[i]));

    instances_.clear();
    opaqueRuns_.clear();
    transparentRuns_.clear();
    scratch_.clear();
    const glm::vec3 forward = camera.Forward();
    size_t opaqueCount = 0;
    for (const MeshDraw& draw : draws) {
        if (!draw.mesh) continue;
        const MeshCache::GpuMesh* gpu = cache.Get(*draw.mesh, frame);
        if (!gpu || !Visible(*gpu, draw.model)) continue;
        const bool transparent = draw.mesh->transparent || draw.tint.a < 0.999f;
        const float depth = glm::dot(glm::vec3(draw.model[3]) - camera.position, forward);
        const bool mirrored = glm::determinant(glm::mat3(draw.model)) < 0.0f;
        scratch_.push_back({gpu, (transparent ? 2u : 0u) | (mirrored ? 1u : 0u), depth, &draw});
        if (!transparent) ++opaqueCount;
    }
    // Opaque first, grouped by mesh; then transparent, far to near.
    std::sort(scratch_.begin(), scratch_.end(), [](const Sortable& a, const Sortable& b) {
        const uint64_t aTransparent = a.key & 2u, bTransparent = b.key & 2u;
        if (aTransparent != bTransparent) return aTransparent < bTransparent;
        if (aTransparent) return a.depth > b.depth;
        if (a.key != b.key) return a.key < b.key;
        if (a.gpu != b.gpu) return a.gpu < b.gpu;
        return a.depth < b.depth;  // near first, so hidden pixels fail the depth test before shading
    });
    for (size_t i = 0; i < scratch_.size(); ++i) {
        const Sortable& item = scratch_[i];
        std::vector<Run>& runs = i < opaqueCount ? opaqueRuns_ : transparentRuns_;
        const bool mirrored = (item.key & 1u) != 0;
        if (runs.empty() || runs.back().gpu != item.gpu || runs.back().mirrored != mirrored) {
            runs.push_back({item.gpu, instances_.size(), 0, mirrored});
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

void MeshPass::DrawRuns(const std::vector<Run>& runs, RenderStats& stats) {
    if (runs.empty()) return;
    program_->Use();
    for (const Run& run : runs) {
        glFrontFace(run.mirrored ? GL_CW : GL_CCW);
        glBindVertexArray(run.gpu->vertexArray);
        MeshCache::PointInstanceAttributes(instanceBuffer_, run.firstInstance * sizeof(MeshInstance));
        glDrawElementsInstanced(GL_TRIANGLES, run.gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                                run.instanceCount);
        ++stats.drawCalls;
        stats.meshesDrawn += run.instanceCount;
        stats.triangles += static_cast<int64_t>(run.gpu->indexCount / 3) * run.instanceCount;
    }
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

void MeshPass::DrawOpaque(RenderStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    DrawRuns(opaqueRuns_, stats);
}

void MeshPass::DrawTransparent(RenderStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawRuns(transparentRuns_, stats);
    glDepthMask(GL_TRUE);
}
