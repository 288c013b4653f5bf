#pragma once
#include <functional>

// The frame loop of the browser build. A page may not block, so the browser calls the frame once per
// animation frame (its own pacing, the display's rate) until it returns false. Run does not return to
// its caller: the caller's locals stay alive for the frames, as in the desktop's loop.
namespace WebMainLoop {
[[noreturn]] void Run(std::function<bool()> frame);
}
