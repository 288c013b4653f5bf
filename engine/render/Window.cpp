/*
 * Opens an SDL window with an OpenGL ES 3 context and turns SDL's events into the engine's own,
 * with pointer positions in drawable pixels. Open may run twice for one window: the first context
 * shows which renderer is at work, and the window is then reopened with multisampling or without a
 * depth buffer to suit it. Each Window holds one reference to SDL's video subsystem, taken in Open
 * and given back by the destructor, also when opening fails halfway.
 */
#include "engine/render/Window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstdint>

#include "engine/core/Log.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebPage.h"
#endif
#include "engine/platform/FreedMemory.h"
#include "engine/render/DriverAllocationsIgnored.h"
#include "engine/render/SoftwareRasterizer.h"

namespace {
SDL_Window* AsSdl(void* window) {
    return static_cast<SDL_Window*>(window);
}

// Must run before SDL_CreateWindow, as SDL picks the window's pixel format from these attributes.
// They are global to SDL, so the reset clears what an earlier attempt asked for.
void RequestContext(int msaaSamples, bool depth) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaaSamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaaSamples > 0 ? msaaSamples : 0);
}

// Used when the caller leaves the sample count to the device and the renderer is not a software
// one.
constexpr int kGpuMsaaSamples = 4;

// A software renderer on a screen bigger than this draws the world at a reduced resolution (see
// WorldScaleGovernor); its screen then goes without a depth buffer, which lets the driver stretch the
// world over it at several times the speed (about 3 ms against 7-9 at 1080p on two threads). The world
// has a depth buffer of its own in its target.
constexpr int64_t kDepthlessSoftwareScreenPixels = 1500000;

// glGetString gives null on an error or without a context, and a std::string must not be built
// from null.
const char* GlString(GLenum name) {
    const auto* value = reinterpret_cast<const char*>(glGetString(name));
    return value ? value : "";
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    // A windowed run frees big one-off buffers (a model's vertices once on the GPU, a frame read back):
    // they go back to the system rather than stay in the allocator.
    FreedMemory::ReturnLargeBlocksWhenFreed();
    auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        return nullptr;
    };
    // The hint outlives a window, so an earlier Open that named a driver would otherwise still
    // decide this one.
    if (options.videoDriver.empty()) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    } else {
        // Over SDL_VIDEODRIVER too: the caller asked for this driver by name.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str(), SDL_HINT_OVERRIDE);
    }
    // A failure here returns before a Window exists, so the destructor does not give back a
    // reference that was never taken.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(std::string("no display: SDL could not start its video (") + SDL_GetError() + ")");
    }
    // Declared before the window, so on a failed return it is still in place while the window and
    // its context are torn down.
    [[maybe_unused]] const DriverAllocationsIgnored driverAllocationsIgnored;
    std::unique_ptr<Window> window(new Window());
    window->videoDriver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#ifdef __EMSCRIPTEN__
    flags |= SDL_WINDOW_RESIZABLE;  // the page's canvas follows the browser's window as the phone turns
#endif

    // Multisampling is a nicety: when the driver refuses it, try again without.
    std::string lastError;
    // A request for 4 samples tries 4, then 0; a request for 0 makes the one attempt.
    std::vector<int> attempts = {0};
    const bool fromDevice = options.msaaSamples == WindowOptions::kFromDevice;
    if (options.msaaSamples > 0) attempts.insert(attempts.begin(), options.msaaSamples);
    for (int samples : attempts) {
        RequestContext(samples, options.screenDepth);
        SDL_Window* sdlWindow =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(options.width, 1), std::max(options.height, 1), flags);
        if (!sdlWindow) {
            lastError = std::string("could not open a window: ") + SDL_GetError();
            continue;
        }
        // Also makes the context current, which the GlString calls below depend on. If it fails,
        // the window goes too, since its pixel format was chosen for this attempt's attributes.
        SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
        if (!context) {
            lastError = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
            SDL_DestroyWindow(sdlWindow);
            continue;
        }
        // Stored only once both exist, so the destructor never meets a window from a failed
        // attempt.
        window->window_ = sdlWindow;
        window->context_ = context;
        window->msaaSamples_ = samples;
        break;
    }
    if (!window->context_) {
        // The window's destructor hands the video subsystem back.
        return fail(lastError + " (video driver " + window->videoDriver_ + ")");
    }
    window->glVersion_ = GlString(GL_VERSION);
    window->glRenderer_ = GlString(GL_RENDERER);
    // rfind from position 0 tests the start alone: "OpenGL ES 3.2 ..." passes, while "OpenGL ES
    // 2.0", a desktop version such as "4.6" or an empty string fails.
    if (window->glVersion_.rfind("OpenGL ES 3", 0) != 0) {
        return fail("the GL context is not OpenGL ES 3 but \"" + window->glVersion_ + "\"");
    }
    // The first context tells what draws; a GPU gets its smooth edges in a second one.
    if (fromDevice && !IsSoftwareRasterizer(window->glRenderer_)) {
        // The fixed count replaces kFromDevice, so the nested call does not come back here. It
        // still falls back to no samples if the driver refuses them, and it sets vsync itself. The
        // first window is closed before the second opens.
        WindowOptions withSamples = options;
        withSamples.msaaSamples = kGpuMsaaSamples;
        window.reset();
        return Open(withSamples, error);
    }
    // A window that got its samples keeps its depth buffer. Clearing screenDepth in the copy stops
    // the nested call from reopening yet again.
    if (window->msaaSamples_ == 0 && options.screenDepth && IsSoftwareRasterizer(window->glRenderer_)) {
        const glm::ivec2 drawable = window->DrawableSize();
        // 1920 x 1080 is 2073600 pixels and goes depthless; 1280 x 720 is 921600 and stays. The
        // cast makes the product 64-bit.
        if (static_cast<int64_t>(drawable.x) * drawable.y > kDepthlessSoftwareScreenPixels) {
            WindowOptions depthless = options;
            depthless.screenDepth = false;
            // Held across the reopen, so the driver stays loaded rather than going with its allocations.
            SDL_InitSubSystem(SDL_INIT_VIDEO);
            window.reset();
            std::unique_ptr<Window> reopened = Open(depthless, error);
            // Drops the extra reference. SDL counts them, so the reopened window's own reference
            // keeps the video subsystem running; if the reopening failed, this one was the last
            // and shuts it down.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return reopened;
        }
    }
    // The call comes first in the condition so that turning vsync off is applied too. A refusal is
    // only logged, as the window works without it.
    if (!window->SetVsync(options.vsync) && options.vsync) {
        Log::Info("render", std::string("vsync is not available: ") + SDL_GetError());
    }
    return window;
}

// The context goes before the window it draws to. Either may be null after a failed Open, but the
// subsystem reference is always there, as Open takes it before it makes the Window.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(AsSdl(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(AsSdl(window_), static_cast<SDL_GLContext>(context_));
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(AsSdl(window_));
}

// In window units, which on a high-DPI screen are larger than the pixels of DrawableSize.
glm::ivec2 Window::Size() const {
    glm::ivec2 size(0);
    SDL_GetWindowSize(AsSdl(window_), &size.x, &size.y);
    return size;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(AsSdl(window_), &size.x, &size.y);
    return size;
}

// A window 800 units wide with 1600 drawable pixels gives 2. The width alone decides, so both axes
// share one scale, and a width of 0 gives 1 instead of a division by zero.
float Window::PixelScale() const {
    const glm::ivec2 points = Size();
    return points.x > 0 ? static_cast<float>(DrawableSize().x) / static_cast<float>(points.x) : 1.0f;
}

void Window::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(AsSdl(window_), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Asks SDL rather than remembering the last SetFullscreen, so the answer holds when that call had
// no effect.
bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(AsSdl(window_)) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) !=
           0;
}

// The swap interval belongs to the current context, so this window's must be current. True means
// the setting was accepted; on the web, asking for off returns false, as the browser sets the
// pace.
bool Window::SetVsync(bool on) {
#ifdef __EMSCRIPTEN__
    return on;  // the browser's animation frames are the display's
#else
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
#endif
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(AsSdl(window_), title.c_str());
}

// SDL sends text input events only while this is on, and on a phone it can bring up the on-screen
// keyboard. The state is SDL's, not this window's.
void Window::SetTextInput(bool on) {
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

// Only scales, with no offset, so it serves for movements as well as positions.
glm::vec2 Window::ToPixels(float x, float y) const {
    return glm::vec2(x, y) * PixelScale();
}

// Empties SDL's queue and returns the events in the order they came, leaving out kinds the engine
// has no use for. Call it on the thread that opened the window, as SDL requires.
std::vector<WindowEvent> Window::PollEvents() {
    std::vector<WindowEvent> events;
#ifdef __EMSCRIPTEN__
    // The canvas follows the page: a phone turned, a browser's window resized. SDL reports the new size
    // as a size change, which lays the interface out again.
    const glm::ivec2 page = WebPage::ViewportSize();
    // Compared first, so an unchanged page does not cause a resize on every call. It comes before
    // the loop, so the size change can be read in this same call.
    if (page != Size()) SDL_SetWindowSize(AsSdl(window_), page.x, page.y);
#endif
    // Read once for the whole batch, to scale the finger positions below.
    const glm::vec2 drawable(DrawableSize());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        WindowEvent out;
        out.timestampMs = e.common.timestamp;
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                out.type = WindowEventType::Quit;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                out.type = WindowEventType::Background;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                out.type = WindowEventType::Foreground;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    // Unlike SDL_WINDOWEVENT_RESIZED, this one is also sent when the program
                    // itself sets the size.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        out.type = WindowEventType::Resized;
                        out.size = Size();
                        out.drawableSize = DrawableSize();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        out.type = WindowEventType::FocusGained;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        out.type = WindowEventType::FocusLost;
                        break;
                    // Minimising and restoring share the types of a phone app leaving and
                    // returning, so a caller handles one pair for both.
                    case SDL_WINDOWEVENT_MINIMIZED:
                        out.type = WindowEventType::Background;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        out.type = WindowEventType::Foreground;
                        break;
                    default:
                        // Inside a switch, continue moves on to the next SDL event, skipping the
                        // push_back below.
                        continue;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                out.type = e.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
                // The name comes from the key's meaning in the current keyboard layout, not its
                // place on the board, and is empty for a key SDL has no name for.
                out.key = SDL_GetKeyName(e.key.keysym.sym);
                out.repeat = e.key.repeat != 0;
                break;
            case SDL_TEXTINPUT:
                out.type = WindowEventType::TextInput;
                out.text = e.text.text;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                out.type =
                    e.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::MouseDown : WindowEventType::MouseUp;
                out.button = e.button.button;
                // SDL can make mouse events out of touches, which then arrive as finger events
                // too; the flag lets a caller avoid acting on one touch twice.
                out.fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
                out.position = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                break;
            case SDL_MOUSEMOTION:
                out.type = WindowEventType::MouseMotion;
                out.fromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
                out.position = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                out.delta = ToPixels(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
                break;
            case SDL_MOUSEWHEEL:
                out.type = WindowEventType::MouseWheel;
                out.fromTouch = e.wheel.which == SDL_TOUCH_MOUSEID;
                // The precise values keep the fractions of a smooth trackpad scroll. They are
                // wheel steps, not pixels, so they are not scaled.
                out.wheel = {e.wheel.preciseX, e.wheel.preciseY};
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                out.type = e.type == SDL_FINGERDOWN ? WindowEventType::FingerDown
                           : e.type == SDL_FINGERUP ? WindowEventType::FingerUp
                                                    : WindowEventType::FingerMotion;
                out.fingerId = static_cast<int64_t>(e.tfinger.fingerId);
                // SDL gives finger positions as fractions of the window: 0.25 across a drawable
                // 1600 pixels wide is pixel 400. PixelScale plays no part here, unlike for the
                // mouse.
                out.normalizedPosition = {e.tfinger.x, e.tfinger.y};
                out.position = out.normalizedPosition * drawable;
                out.delta = glm::vec2(e.tfinger.dx, e.tfinger.dy) * drawable;
                break;
            default:
                continue;
        }
        events.push_back(std::move(out));
    }
    return events;
}
