/*
 * Asks the page's JavaScript for the run's options and visible size, and hands it the exit code
 * when a run returns.
 */
#include "engine/platform/web/WebPage.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// A copy the caller frees.
// clang-format off
EM_JS(char*, PageQueryCopy, (), {
    const text = location.search.startsWith("?") ? location.search.substring(1) : location.search;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

}  // namespace

std::string WebPage::QueryString() {
    char* query = PageQueryCopy();
    std::string text = query ? query : "";
    // The text came from the page's _malloc, so it is released with free once the string holds it.
    std::free(query);
    return text;
}

glm::ivec2 WebPage::ViewportSize() {
    return {EM_ASM_INT({ return Math.max(1, Math.round(window.innerWidth)); }),
            EM_ASM_INT({ return Math.max(1, Math.round(window.innerHeight)); })};
}

// The code is stored before the hook runs, so the hook can read it.
void WebPage::RunEnded(int exitCode) {
    EM_ASM(
        {
            Module["exitCode"] = $0;
            if (Module["onGameEnded"]) Module["onGameEnded"]();
        },
        exitCode);
}
