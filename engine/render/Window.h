#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/WindowEvent.h"
#include "engine/render/WindowOptions.h"

// The game's window with its OpenGL ES 3.0 context, current on the thread that opened it. One at a time.
class Window {
public:
    // Null with the reason in *error when there is no display or no GL ES 3.0 context to be had; the
    // game then says so and runs headless.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Every event since the last call, in order.
    std::vector<WindowEvent> PollEvents();
    void SwapBuffers();
    void MakeCurrent();

    glm::ivec2 Size() const;          // screen points
    glm::ivec2 DrawableSize() const;  // pixels: what the renderer and the interface use
    float PixelScale() const;         // drawable pixels per screen point

    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    bool SetVsync(bool on);  // false when the driver refuses
    void SetTitle(const std::string& title);
    // While on, typed characters arrive as TextInput events (and phones show their keyboard).
    void SetTextInput(bool on);

    const std::string& VideoDriver() const { return videoDriver_; }  // "x11", "wayland", "offscreen"...
    const std::string& GlRenderer() const { return glRenderer_; }    // "llvmpipe (LLVM 15...)", a GPU's name
    const std::string& GlVersion() const { return glVersion_; }
    int MsaaSamples() const { return msaaSamples_; }

private:
    Window() = default;
    glm::vec2 ToPixels(float x, float y) const;

    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    std::string videoDriver_;
    std::string glRenderer_;
    std::string glVersion_;
    int msaaSamples_ = 0;
};
