#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Image.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

// A hidden window on SDL's offscreen driver with a renderer: frames become images without a display.
// Screenshot tests, benchmarks and `--screenshot` use it.
class OffscreenRenderer {
public:
    // Null with the reason when this machine cannot give an offscreen GL ES 3.0 context.
    // `msaaSamples` 0 turns multisampling off (software renderers pay for every sample).
    static std::unique_ptr<OffscreenRenderer> Open(glm::ivec2 size, std::string* error, int msaaSamples = 4);

    // Draws the frame at this renderer's size and waits for the GPU to finish.
    void Render(const RenderFrame& frame);
    // Render, then read the pixels back.
    Image RenderToImage(const RenderFrame& frame);

    glm::ivec2 Size() const { return size_; }
    Window& window() { return *window_; }
    Renderer& renderer() { return *renderer_; }

private:
    OffscreenRenderer() = default;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;  // destroyed before the window and its context
    glm::ivec2 size_{0};
};
