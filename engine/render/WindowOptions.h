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
    int msaaSamples = 4;  // multisampled edges; 0 for none. Falls back to none when refused
};
