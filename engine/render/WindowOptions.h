#pragma once
#include <string>

struct WindowOptions {
    std::string title = "Hangar 24";
    int width = 1280;  // screen points; the drawable may have more pixels on high-DPI screens
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;  // desktop-sized fullscreen
    bool vsync = true;
    bool hidden = false;  // no window on screen: screenshots, tests
    // SDL's video driver: empty takes SDL_VIDEODRIVER or the platform's own; "offscreen" needs no display.
    std::string videoDriver;
    // Multisampled edges: samples, 0 for none (falls back to none when refused), or kFromDevice: 4 on a
    // GPU, none on a software renderer, where four samples cost a third of the frame and 30 MiB.
    static constexpr int kFromDevice = -1;
    int msaaSamples = kFromDevice;
    // The screen's own depth buffer. Open leaves it out for a software renderer on a big screen, where
    // the world is drawn into a target of its own (with its depth) and stretched over the screen.
    bool screenDepth = true;
};
