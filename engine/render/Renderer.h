#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/RenderFrame.h"
#include "engine/render/RenderStats.h"

class FontLibrary;
class MeshCache;
class SkyPass;
class MeshPass;
class EffectPass;
class UiPass;
class WorldTarget;

// Draws frames into the current GL ES 3.0 context's default framebuffer: sky, opaque meshes,
// transparent meshes, particles and trails, then the interface. Create it after the window is open,
// destroy it before the window closes.
class Renderer {
public:
    // Null with the reason (a shader that does not build, no font) in *error. `fonts` defaults to the
    // game's shared fonts; it must outlive the renderer.
    static std::unique_ptr<Renderer> Create(std::string* error, const FontLibrary* fonts = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render(const RenderFrame& frame);

    // Frees the GPU copy of a mesh now (it would otherwise go after a few seconds undrawn).
    void Forget(const Mesh& mesh);
    const RenderStats& LastStats() const { return stats_; }
    bool SoftwareRasterizer() const { return softwareRasterizer_; }

    // Meshes not drawn for this many frames lose their GPU copy.
    static constexpr uint64_t kMeshIdleFrames = 300;

private:
    Renderer();

    std::unique_ptr<MeshCache> cache_;
    std::unique_ptr<SkyPass> sky_;
    std::unique_ptr<MeshPass> meshes_;
    std::unique_ptr<EffectPass> effects_;
    std::unique_ptr<UiPass> ui_;
    std::unique_ptr<WorldTarget> worldTarget_;  // the world at a reduced resolution
    unsigned frameUniformBuffer_ = 0;
    uint64_t frame_ = 0;
    RenderStats stats_;
    bool reportedGlError_ = false;
    bool softwareRasterizer_ = false;  // llvmpipe and the like: see Render
    bool screenDepth_ = false;         // the default framebuffer has a depth buffer the world may use
};
