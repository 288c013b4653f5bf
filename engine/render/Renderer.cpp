#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StartupTimeline.h"
#include "engine/render/EffectPass.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameUniforms.h"
#include "engine/render/MeshCache.h"
#include "engine/render/MeshPass.h"
#include "engine/render/SkyPass.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/UiPass.h"
#include "engine/render/WorldTarget.h"

Renderer::Renderer() = default;

Renderer::~Renderer() {
    if (frameUniformBuffer_) glDeleteBuffers(1, &frameUniformBuffer_);
}

std::unique_ptr<Renderer> Renderer::Create(std::string* error, const FontLibrary* fonts) {
    std::string reason;
    auto fail = [&]() {
        if (error) *error = reason;
        return nullptr;
    };
    const FontLibrary& fontLibrary = fonts ? *fonts : FontLibrary::Shared();
    if (!fontLibrary.Loaded()) {
        reason = fontLibrary.Error();
        return fail();
    }
    StartupTimeline::Process().Mark("fonts");
    std::unique_ptr<Renderer> renderer(new Renderer());
    const auto* glRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    renderer->softwareRasterizer_ = IsSoftwareRasterizer(glRenderer ? glRenderer : "");
    GLint depthBits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                          &depthBits);
    renderer->screenDepth_ = glGetError() == GL_NO_ERROR && depthBits > 0;
    renderer->cache_ = std::make_unique<MeshCache>();
    if (!(renderer->sky_ = SkyPass::Create(&reason))) return fail();
    if (!(renderer->meshes_ = MeshPass::Create(&reason))) return fail();
    if (!(renderer->effects_ = EffectPass::Create(&reason))) return fail();
    if (!(renderer->ui_ = UiPass::Create(fontLibrary, &reason))) return fail();
    if (!(renderer->worldTarget_ = WorldTarget::Create(!renderer->softwareRasterizer_, &reason)))
        return fail();
    StartupTimeline::Process().Mark("shaders and the interface atlas");
    glGenBuffers(1, &renderer->frameUniformBuffer_);
    glBindBuffer(GL_UNIFORM_BUFFER, renderer->frameUniformBuffer_);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameUniforms), nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, FrameUniforms::kBindingPoint, renderer->frameUniformBuffer_);
    return renderer;
}

void Renderer::Forget(const Mesh& mesh) {
    cache_->Forget(mesh);
}

void Renderer::Render(const RenderFrame& frame) {
    ++frame_;
    stats_ = RenderStats{};
    const glm::ivec2 size = glm::max(frame.viewportSize, glm::ivec2(1));
    // The world drawn at a reduced resolution, or onto a screen without a depth buffer, goes into a
    // target of its own, stretched (or copied) over the screen before the interface, which keeps every
    // pixel.
    const float scale = std::clamp(frame.worldScale, 0.25f, 1.0f);
    const bool reduced = frame.camera && (scale < 0.999f || !screenDepth_);
    const glm::ivec2 worldSize =
        scale < 0.999f ? glm::max(glm::ivec2(glm::round(glm::vec2(size) * scale)), glm::ivec2(1)) : size;
    if (reduced)
        worldTarget_->Begin(worldSize);
    else
        glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (frame.camera) {
        const RenderCamera& camera = *frame.camera;
        const FrameUniforms uniforms = FrameUniforms::From(camera, frame.sky, worldSize);
        glBindBuffer(GL_UNIFORM_BUFFER, frameUniformBuffer_);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameUniforms), &uniforms);
        glBindBufferBase(GL_UNIFORM_BUFFER, FrameUniforms::kBindingPoint, frameUniformBuffer_);

        meshes_->Prepare(frame.meshes, camera, uniforms, *cache_, frame_);
        // A software rasteriser works through a frame's triangles on its threads only once they are
        // flushed to it; handing them over in parts keeps its threads busy while this one sets up the
        // rest. A GPU gets one submission: a flush in the middle of a frame costs a tiled GPU a reload
        // of its tiles.
        meshes_->DrawOpaque(stats_, softwareRasterizer_);
        sky_->Draw(frame.sky);
        stats_.drawCalls += 2;  // the sky: its dome and the sun or moon
        meshes_->DrawTransparent(stats_);
        effects_->Draw(frame.billboards, frame.trails, camera, stats_);
    }
    if (reduced) {
        worldTarget_->Present(size);  // covers every pixel of the screen
        ++stats_.drawCalls;
        stats_.worldScale = static_cast<float>(worldSize.x) / static_cast<float>(size.x);
    }
    if (softwareRasterizer_ && frame.camera) glFlush();  // the world is drawn while the interface is laid out
    ui_->Draw(frame.ui, size, stats_);

    if (frame_ % 60 == 0) cache_->Evict(frame_, kMeshIdleFrames);
    stats_.meshUploads = cache_->UploadsSinceStart();
    stats_.cachedMeshes = static_cast<int>(cache_->Size());

    const GLenum glError = glGetError();
    if (glError != GL_NO_ERROR && !reportedGlError_) {
        reportedGlError_ = true;  // once: a broken driver would otherwise fill the log every frame
        Log::Error("render", "OpenGL reported error " + std::to_string(glError) + " while drawing a frame");
    }
}
