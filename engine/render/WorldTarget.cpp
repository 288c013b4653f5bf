#include "engine/render/WorldTarget.h"

#include <GLES3/gl3.h>

#include "engine/core/Log.h"
#include "engine/render/GlProgram.h"

namespace {

// One triangle that covers the screen; its corners come from the vertex index, so no buffer is needed.
const char* kVertex = R"(#version 300 es
out vec2 uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kSmoothFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D source;
in vec2 uv;
out vec4 colour;
void main() {
    colour = vec4(texture(source, uv).rgb, 1.0);
}
)";

// Each screen pixel repeats the target's pixel under it: a fetch without filtering, which a software
// rasteriser does at about half the cost of a sample.
const char* kRepeatFragment = R"(#version 300 es
precision highp float;
uniform sampler2D source;
uniform vec2 targetPerScreenPixel;
out vec4 colour;
void main() {
    colour = vec4(texelFetch(source, ivec2(gl_FragCoord.xy * targetPerScreenPixel), 0).rgb, 1.0);
}
)";

}  // namespace

std::unique_ptr<WorldTarget> WorldTarget::Create(bool smooth, std::string* error) {
    std::unique_ptr<WorldTarget> target(new WorldTarget());
    target->smooth_ = smooth;
    target->program_ =
        GlProgram::Build("world upscale", kVertex, smooth ? kSmoothFragment : kRepeatFragment, error);
    if (!target->program_) return nullptr;
    target->sourceUniform_ = target->program_->Uniform("source");
    target->ratioUniform_ = target->program_->Uniform("targetPerScreenPixel");
    glGenVertexArrays(1, &target->vertexArray_);
    return target;
}

WorldTarget::~WorldTarget() {
    Free();
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

void WorldTarget::Free() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    size_ = glm::ivec2(0);
}

void WorldTarget::Allocate(glm::ivec2 size) {
    Free();
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    // A software rasteriser pays twice for a smoothed stretch (about 9 ms against 4 at 1080p on two
    // threads): there the pixels are repeated instead (fetched, so the filter is not used).
    const GLint filter = smooth_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("render", "the reduced-resolution world target is incomplete; the world may not show");
    size_ = size;
}

void WorldTarget::Begin(glm::ivec2 size) {
    if (size != size_) Allocate(size);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size.x, size.y);
}

void WorldTarget::Present(glm::ivec2 screen) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    program_->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glUniform1i(sourceUniform_, 0);
    if (ratioUniform_ >= 0)
        glUniform2f(ratioUniform_, static_cast<float>(size_.x) / static_cast<float>(screen.x),
                    static_cast<float>(size_.y) / static_cast<float>(screen.y));
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}
