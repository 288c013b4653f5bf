#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Subsystem.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SkyDescription.h"
#include "engine/render/WindowEvent.h"
#include "engine/render/WorldScaleGovernor.h"

class MeshRenderer;
class Renderer;
class Window;

// Turns the live scene into frames: the rig's live camera, the mesh renderers, particles and trails,
// the sky the game has set and the interface, drawn into the window. Headless it still keeps the
// scene's draw list current, so tests can ask what would be drawn.
class RenderSystem : public Subsystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    // Takes the window (and makes its renderer). False with the reason when the renderer can't start.
    bool Attach(Window* window, std::string* error);
    Window* window() const { return window_; }
    Renderer* renderer() const { return renderer_.get(); }

    void SetSky(const SkyDescription& sky) { sky_ = sky; }
    const SkyDescription& sky() const { return sky_; }

    // The interface layer fills the frame's UI list; the input layer takes the window's events.
    std::function<void(UiDrawList&, glm::ivec2 viewport)> uiBuilder;
    std::function<void(const std::vector<WindowEvent>&)> eventSink;
    // Runs after the frame is drawn, before it is shown (overlays like the frame-time readout draw
    // into the UI list instead; this is for reading the frame back).
    std::function<void(glm::ivec2 viewport)> afterDraw;

    // The share of the screen's pixels (on each axis) the 3D world is drawn at: fixed, or chosen frame by
    // frame from the measured frame times (a window a player plays in). Fixed at 1 unless asked.
    void SetWorldScale(float scale);
    void SetWorldScaleAutomatic(bool automatic) { worldScaleAutomatic_ = automatic; }
    float worldScale() const;

    // The next drawn frame goes to a PNG file as well.
    void RequestScreenshot(std::string path);
    bool screenshotPending() const { return !screenshotPath_.empty(); }
    const std::string& lastScreenshotError() const { return screenshotError_; }

    void Register(MeshRenderer* renderer);
    void Unregister(MeshRenderer* renderer);
    size_t meshRendererCount() const { return meshRenderers_.size(); }

    // What the current scene would draw now (camera, meshes, particles, trails, sky; no interface).
    void BuildWorld(RenderFrame& frame) const;

    void BeginFrame() override;
    void Render() override;
    void SceneUnloaded() override;

private:
    Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    SkyDescription sky_ = SkyDescription::Day();
    std::vector<MeshRenderer*> meshRenderers_;
    RenderFrame frame_;
    std::string screenshotPath_;
    std::string screenshotError_;
    float fixedWorldScale_ = 1.0f;
    bool worldScaleAutomatic_ = false;
    WorldScaleGovernor worldScaleGovernor_;
    double lastFrameSeconds_ = -1.0;  // the wall clock at the frame before, for the governor
};
