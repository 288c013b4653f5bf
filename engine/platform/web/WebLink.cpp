#include "engine/platform/web/WebLink.h"

#include <emscripten.h>

bool WebOpenLink(const std::string& url) {
    // The tap that asked for it came a frame ago, so the browser still counts the tab as the player's
    // wish. A tab opened without a way back to this page tells nothing of how it went.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
}
