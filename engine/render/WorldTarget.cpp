#include "engine/render/WorldTarget.h"

#include <GLES3/gl3.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/GlProgram.h"

namespace {

// A rectangle over the screen as a strip of four corners from the vertex index (no buffer needed), the
// target sampled straight through: a software rasteriser takes this for a scaled copy, which it does
// several times faster than a general shader, provided the screen has no depth buffer.
const char* kVertex = R"(#version 300 es
out vec2 uv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The world's passes leave every pixel's alpha at one (opaque meshes and the sky write it, transparent
// ones and the effects blend it as one), so the texel is the screen's colour as it stands.
const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D source;
in vec2 uv;
out vec4 colour;
void main() {
    colour = texture(source, uv);
}
)";

constexpr GLenum kBgra = 0x80E1;  // GL_BGRA_EXT of GL_EXT_texture_format_BGRA8888

bool HasExtension(const char* name) {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, name) != nullptr;
}

}  // namespace

std::unique_ptr<WorldTarget> WorldTarget::Create(bool smooth, std::string* error) {
    std::unique_ptr<WorldTarget> target(new WorldTarget());
    target->smooth_ = smooth;
    // A software renderer's screen is BGRA: a target laid out the same is stretched or copied onto it
    // without each pixel's channels reordered (a fifth faster at 1080p).
    target->bgra_ = !smooth && HasExtension("GL_EXT_texture_format_BGRA8888");
    target->program_ = GlProgram::Build("world upscale", kVertex, kFragment, error);
    if (!target->program_) return nullptr;
    target->sourceUniform_ = target->program_->Uniform("source");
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
    if (bgra_)
        glTexImage2D(GL_TEXTURE_2D, 0, kBgra, size.x, size.y, 0, kBgra, GL_UNSIGNED_BYTE, nullptr);
    else
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    // A software rasteriser pays twice for a smoothed stretch: there each pixel is repeated instead.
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
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}
