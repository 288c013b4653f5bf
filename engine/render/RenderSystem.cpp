/*
 * Collects what the scene shows into one reused RenderFrame, has the renderer draw it and presents
 * the window. Attach must succeed first: until then BeginFrame and Render return at once, while
 * BuildWorld needs no window. In Render the world scale is settled first, then the world and
 * interface lists are filled, drawn, optionally read back, and swapped. The list of mesh renderers
 * holds plain pointers it doesn't own, kept current by Register, Unregister and SceneUnloaded.
 */
#include "engine/render/RenderSystem.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshResidency.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/rig/CameraBrain.h"

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

bool RenderSystem::Attach(Window* window, std::string* error) {
    window_ = window;
    // Meshes made ahead wait for their upload in the GPU's packed form: half the memory meanwhile.
    MeshResidency::KeepPackedUntilDrawn();
    renderer_ = Renderer::Create(error);
    if (!renderer_) window_ = nullptr;
    if (renderer_ && renderer_->SoftwareRasterizer()) {
        // Stretching the world over the screen is a full-screen pass a software rasteriser pays for
        // at every pixel: only half the pixels on each axis (a quarter of them) saves more than it costs.
        WorldScaleGovernor::Tuning tuning;
        tuning.step = 0.5f;
        worldScaleGovernor_ = WorldScaleGovernor(tuning);
    }
    // Comes after Renderer::Create, which has set up the passes by now. It is only a hint that the
    // compiler's resources may be freed; a later compile still works but may have to load them
    // again.
    glReleaseShaderCompiler();
    return renderer_ != nullptr;
}

void RenderSystem::SetWorldScale(float scale) {
    // The same range Renderer::Render clamps to, so worldScale() reports what is asked of it: 0.1
    // becomes 0.25 and 2 becomes 1.
    fixedWorldScale_ = std::clamp(scale, 0.25f, 1.0f);
    worldScaleAutomatic_ = false;
}

float RenderSystem::worldScale() const {
    return worldScaleAutomatic_ ? worldScaleGovernor_.scale() : fixedWorldScale_;
}

// One path is kept, so a second request before the next drawn frame replaces the first.
void RenderSystem::RequestScreenshot(std::string path) {
    screenshotPath_ = std::move(path);
}

void RenderSystem::Register(MeshRenderer* renderer) {
    // A renderer registered twice would have its mesh drawn twice.
    if (std::find(meshRenderers_.begin(), meshRenderers_.end(), renderer) == meshRenderers_.end())
        meshRenderers_.push_back(renderer);
}

void RenderSystem::Unregister(MeshRenderer* renderer) {
    std::erase(meshRenderers_, renderer);
}

void RenderSystem::SceneUnloaded() {
    // Calls IsAlive through the stored pointers, so the renderers' memory must still be valid
    // here.
    std::erase_if(meshRenderers_, [](MeshRenderer* r) { return !r->IsAlive(); });
}

void RenderSystem::BeginFrame() {
    if (!window_) return;
    auto events = window_->PollEvents();
    if (eventSink && !events.empty()) eventSink(events);
}

void RenderSystem::BuildWorld(RenderFrame& frame) const {
    frame.sky = sky_;
    // Left empty when no camera brain is current; Renderer::Render then skips the meshes,
    // billboards and trails gathered below.
    frame.camera.reset();
    if (CameraBrain* brain = CameraBrain::Current()) {
        CameraPose pose = brain->OutputPose();
        RenderCamera camera;
        camera.position = pose.position;
        camera.rotation = pose.rotation;
        camera.verticalFovDegrees = pose.fieldOfView;
        camera.nearPlane = pose.nearClip;
        camera.farPlane = pose.farClip;
        frame.camera = camera;
    }
    frame.meshes.clear();
    for (MeshRenderer* r : meshRenderers_) {
        if (!r->mesh || !r->isActiveAndEnabled()) continue;
        frame.meshes.push_back({r->mesh.get(), r->transform().LocalToWorldMatrix(), r->tint});
    }
    frame.billboards.clear();
    for (ParticleSystem* ps : Runtime::Current().FindObjectsOfType<ParticleSystem>()) {
        for (const Particle& p : ps->particles()) {
            BillboardDraw b;
            b.position = ps->WorldPosition(p);
            b.size = p.size;
            b.color = p.color;
            b.blend = ps->additive ? BillboardBlend::Additive : BillboardBlend::Alpha;
            frame.billboards.push_back(b);
        }
    }
    frame.trails.clear();
    for (TrailRenderer* t : Runtime::Current().FindObjectsOfType<TrailRenderer>()) {
        TrailDraw draw = t->BuildDraw();
        if (draw.points.size() >= 2) frame.trails.push_back(std::move(draw));
    }
}

void RenderSystem::Render() {
    if (!window_ || !renderer_) return;
    frame_.viewportSize = window_->DrawableSize();
    if (worldScaleAutomatic_) {
        const double now =
            std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        // The first frame has no predecessor (-1), so it only records the time. After that, frames
        // starting at 10.000 and 10.016 report 0.016 seconds, and worldScale() below already uses
        // the governor's answer.
        if (lastFrameSeconds_ >= 0.0) worldScaleGovernor_.FrameTook(now - lastFrameSeconds_);
        lastFrameSeconds_ = now;
    }
    frame_.worldScale = worldScale();
    BuildWorld(frame_);
    frame_.ui.Clear();
    if (uiBuilder) uiBuilder(frame_.ui, frame_.viewportSize);
    renderer_->Render(frame_);
    if (afterDraw) afterDraw(frame_.viewportSize);
    if (!screenshotPath_.empty()) {
        screenshotError_.clear();
        if (!Screenshot::SaveFramebuffer(frame_.viewportSize, screenshotPath_, &screenshotError_))
            Log::Error("render", "screenshot not written: " + screenshotError_);
        // Cleared after a failure too, so a bad path is tried once, not every frame.
        screenshotPath_.clear();
    }
    // Last, because the back buffer's contents can't be relied on after a swap: afterDraw and the
    // screenshot must read it before.
    window_->SwapBuffers();
}
