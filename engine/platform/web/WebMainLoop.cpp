#include "engine/platform/web/WebMainLoop.h"

#include <emscripten.h>

#include <utility>

#include "engine/core/Log.h"

namespace {

std::function<bool()>& Frame() {
    static std::function<bool()> frame;
    return frame;
}

// Starts the page's loop and unwinds to the browser. Unwinding hands the stack pointer back up, but
// the frames it leaves hold the caller's locals, which the game goes on using: so from then on every
// call into the game (this loop, the page's input events, a test's probe) runs below them, as it would
// inside a real loop. The page lifts its loading cover at the first frame drawn, noting when that was.
// clang-format off
EM_JS(void, StartPageLoop, (), {
    const loopStack = stackSave();
    queueMicrotask(function() { stackRestore(loopStack); });  // the moment the unwinding is done
    function tick() {
        if (!_hangar24_frame()) {
            if (Module["onGameEnded"]) Module["onGameEnded"]();
            return;
        }
        if (Module["firstFrameAt"] === undefined) {
            Module["firstFrameAt"] = performance.now();
            if (Module["onFirstFrame"]) Module["onFirstFrame"]();
        }
        requestAnimationFrame(tick);
    }
    requestAnimationFrame(tick);
    throw "unwind";
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int hangar24_frame() {
    if (Frame()()) return 1;
    Log::Info("web", "the game has ended");
    return 0;
}

void WebMainLoop::Run(std::function<bool()> frame) {
    Frame() = std::move(frame);
    StartPageLoop();
    __builtin_unreachable();
}
