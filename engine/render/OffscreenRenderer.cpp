/*
 * Renders frames into a hidden window and reads them back as images. Open builds the window first
 * because the renderer needs its GL context, and it fails as a whole if either part does. Render
 * then forces each frame to the window's own size, which is also the size RenderToImage captures.
 */
#include "engine/render/OffscreenRenderer.h"

#include <GLES3/gl3.h>

#include "engine/render/Screenshot.h"

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Open(glm::ivec2 size, std::string* error,
                                                           int msaaSamples) {
    WindowOptions options;
    options.title = "Hangar 24 (offscreen)";
    options.width = std::max(size.x, 1);
    options.height = std::max(size.y, 1);
    options.hidden = true;
    options.videoDriver = "offscreen";
    options.vsync = false;
    options.resizable = false;
    options.msaaSamples = msaaSamples;
    std::unique_ptr<OffscreenRenderer> offscreen(new OffscreenRenderer());
    offscreen->window_ = Window::Open(options, error);
    if (!offscreen->window_) return nullptr;
    offscreen->renderer_ = Renderer::Create(error);
    if (!offscreen->renderer_) return nullptr;
    // The size is read back from the window, since its drawable may differ from what was asked
    // for.
    offscreen->size_ = offscreen->window_->DrawableSize();
    return offscreen;
}

void OffscreenRenderer::Render(const RenderFrame& frame) {
    window_->MakeCurrent();
    if (frame.viewportSize == size_) {
        renderer_->Render(frame);
    } else {
        RenderFrame sized = frame;
        sized.viewportSize = size_;
        renderer_->Render(sized);
    }
    // Blocks until the GPU is done, so time measured around this call includes the drawing.
    glFinish();
}

Image OffscreenRenderer::RenderToImage(const RenderFrame& frame) {
    Render(frame);
    return Screenshot::Capture(size_);
}
