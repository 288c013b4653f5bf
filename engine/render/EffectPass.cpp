/*
 * Turns billboards and trails into world-space triangles on the CPU and draws them with one
 * program and one blend state. Create compiles the shaders and records the vertex layout once;
 * each Draw refills vertices_, uploads it and issues the call. Every vertex carries a shape code
 * that the fragment shader decodes, which lets discs, squares and ribbons share a buffer. Draw
 * does not touch the Frame uniform block, so the camera matrix and fog must already be in place at
 * its binding point.
 */
#include "engine/render/EffectPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/FrameUniforms.h"

namespace {
const char* kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aShape;
out vec4 vColor;
out vec2 vUv;
out float vShape;
out float vVisibility;
void main() {
    vColor = aColor;
    vUv = aUv;
    vShape = aShape;
    vVisibility = FogVisibility(aPosition);
    gl_Position = viewProjection * vec4(aPosition, 1.0);
}
)";

// The blend is source + destination * (1 - alpha), so an additive fragment, sent with alpha 0,
// keeps the whole destination and adds its light. Fog therefore fades additive colour to black but
// blended colour to the fog colour. The hard disc's edge ramps over about one pixel, the distance
// fwidth(r) measures. A ribbon halfway to its edge has t = 0.5 and alpha 0.5 * 1.5 = 0.75.
const char* kFragmentBody = R"(
in vec4 vColor;
in vec2 vUv;
in float vShape;
in float vVisibility;
out vec4 fragColor;
void main() {
    // Additive effects come with 10 added to their shape; both kinds go out premultiplied, the additive
    // ones with no alpha, so one blend mode draws them in a single far-to-near order.
    bool additive = vShape > 9.5;
    float shape = additive ? vShape - 10.0 : vShape;
    float r = length(vUv);
    float alpha = 1.0;
    if (shape < 0.5) {
        float t = clamp(1.0 - r, 0.0, 1.0);
        alpha = t * t * (3.0 - 2.0 * t);
    } else if (shape < 1.5) {
        alpha = clamp((1.0 - r) / max(fwidth(r), 1e-4), 0.0, 1.0);
    } else if (shape > 2.5) {
        float t = clamp(1.0 - abs(vUv.y), 0.0, 1.0);
        alpha = t * (2.0 - t);
    }
    alpha *= vColor.a;
    if (alpha <= 0.002) discard;
    if (additive) {
        fragColor = vec4(vColor.rgb * alpha * vVisibility, 0.0);
    } else {
        fragColor = vec4(mix(fog.rgb, vColor.rgb, vVisibility) * alpha, alpha);
    }
}
)";

// These codes must agree with the shader's thresholds at 0.5, 1.5 and 2.5, which sit between codes
// so that interpolation error cannot change the shape. The ribbon's code, 3, is set in AddTrail.
float ShapeCode(BillboardShape shape) {
    switch (shape) {
        case BillboardShape::SoftDisc:
            return 0.0f;
        case BillboardShape::Disc:
            return 1.0f;
        case BillboardShape::Square:
            return 2.0f;
    }
    return 0.0f;
}
}  // namespace

std::unique_ptr<EffectPass> EffectPass::Create(std::string* error) {
    std::unique_ptr<EffectPass> pass(new EffectPass());
    const std::string header =
        std::string("#version 300 es\nprecision highp float;\n") + FrameUniforms::kGlsl;
    pass->program_ =
        GlProgram::Build("effect", (header + kVertexBody).c_str(), (header + kFragmentBody).c_str(), error);
    // The destructor runs here with both GL names still 0, which is why it tests them.
    if (!pass->program_) return nullptr;
    pass->program_->BindBlock("Frame", FrameUniforms::kBindingPoint);
    glGenVertexArrays(1, &pass->vertexArray_);
    glGenBuffers(1, &pass->vertexBuffer_);
    glBindVertexArray(pass->vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, pass->vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, shape)));
    // The vertex array now remembers the buffer behind each attribute, so drawing needs only the
    // array bound.
    glBindVertexArray(0);
    return pass;
}

EffectPass::~EffectPass() {
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
}

// Expects right and up to be perpendicular unit vectors. With size 2 and no rotation, corner (1,
// 1) lands at position + right + up; a quarter turn makes axisX point along up and axisY along
// -right. A negative size counts as 0 and leaves triangles with no area.
void EffectPass::AddBillboard(const BillboardDraw& b, const glm::vec3& right, const glm::vec3& up) {
    const float half = std::max(b.size, 0.0f) * 0.5f;
    const float c = std::cos(b.rotationRadians), s = std::sin(b.rotationRadians);
    const glm::vec3 axisX = (right * c + up * s) * half;
    const glm::vec3 axisY = (up * c - right * s) * half;
    const float shape = ShapeCode(b.shape) + (b.blend == BillboardBlend::Additive ? 10.0f : 0.0f);
    // Each corner is also the vertex's uv, so length(vUv) reaches 1 at the circle that touches the
    // square's sides.
    const glm::vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2& corner : corners) {
        vertices_.push_back({b.position + axisX * corner.x + axisY * corner.y, b.color, corner, shape});
    }
}

void EffectPass::AddTrail(const TrailDraw& trail, const glm::vec3& eye) {
    const auto& points = trail.points;
    if (points.size() < 2) return;
    const float shape = trail.additive ? 13.0f : 3.0f;
    // The direction at a point runs from its previous neighbour to its next one, clamped at the
    // ends: point 0 uses points 0 and 1. Crossing it with the direction to the eye turns the
    // ribbon's width towards the camera.
    auto sideAt = [&](size_t i) {
        const glm::vec3 along =
            points[std::min(i + 1, points.size() - 1)].position - points[i > 0 ? i - 1 : 0].position;
        glm::vec3 side = glm::cross(along, eye - points[i].position);
        const float length = glm::length(side);
        // Coincident points, or a trail running straight at the eye, have no usable side; a zero
        // vector narrows the ribbon to nothing there, where dividing would give NaN.
        return length > 1e-6f ? side / length : glm::vec3(0.0f);
    };
    glm::vec3 previousSide = sideAt(0);
    for (size_t i = 1; i < points.size(); ++i) {
        const glm::vec3 side = sideAt(i);
        const TrailPoint& a = points[i - 1];
        const TrailPoint& b = points[i];
        const glm::vec3 a0 = a.position - previousSide * a.width * 0.5f,
                        a1 = a.position + previousSide * a.width * 0.5f;
        const glm::vec3 b0 = b.position - side * b.width * 0.5f, b1 = b.position + side * b.width * 0.5f;
        vertices_.push_back({a0, a.color, {0, -1}, shape});
        vertices_.push_back({b0, b.color, {0, -1}, shape});
        vertices_.push_back({b1, b.color, {0, 1}, shape});
        vertices_.push_back({a0, a.color, {0, -1}, shape});
        vertices_.push_back({b1, b.color, {0, 1}, shape});
        vertices_.push_back({a1, a.color, {0, 1}, shape});
        // The next segment starts with the side this one ended on, so both share the same two edge
        // points and no gap opens at a bend.
        previousSide = side;
    }
}

void EffectPass::Draw(const std::vector<BillboardDraw>& billboards, const std::vector<TrailDraw>& trails,
                      const RenderCamera& camera, RenderStats& stats) {
    if (billboards.empty() && trails.empty()) return;
    vertices_.clear();
    const glm::vec3 right = camera.Right(), up = camera.Up(), forward = camera.Forward();

    // Trails first (too long to sort against particles), then every particle far to near.
    for (const TrailDraw& trail : trails)
        AddTrail(trail, camera.position);
    // These pointers lead into the caller's vector and are good for this call only. Sorting them
    // avoids moving whole billboards.
    sorted_.clear();
    for (const BillboardDraw& b : billboards)
        sorted_.push_back(&b);
    // Compares depth along the view direction, not distance from the eye: a particle at depth 9 is
    // drawn before one at depth 4, however far to the side either lies.
    std::sort(sorted_.begin(), sorted_.end(), [&](const BillboardDraw* a, const BillboardDraw* b) {
        return glm::dot(a->position - camera.position, forward) >
               glm::dot(b->position - camera.position, forward);
    });
    for (const BillboardDraw* b : sorted_)
        AddBillboard(*b, right, up);
    // Trails of fewer than two points add no vertices, so the list can still be empty here.
    if (vertices_.empty()) return;

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    // Storage grows at least twofold and never shrinks: with 1000 bytes held and 1200 needed, it
    // becomes 2000. This keeps a slowly growing effect from reallocating every frame.
    if (bytes > bufferBytes_) {
        bufferBytes_ = std::max(bytes, bufferBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    program_->Use();
    glBindVertexArray(vertexArray_);
    // The source factor is one because the shader has already multiplied colour by alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++stats.drawCalls;
    glBindVertexArray(0);
    // The depth mask also governs glClear, so leaving it off would stop a later depth clear from
    // working.
    glDepthMask(GL_TRUE);
}
