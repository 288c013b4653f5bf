/*
 * Compares the commit count with the last one seen, so frames without a new commit skip the copy.
 */
#include "engine/platform/web/WebStorageSync.h"

#include <emscripten.h>

#include "engine/store/Prefs.h"

void WebStorageSync::EndFrame() {
    const unsigned long commits = Prefs::Commits();
    if (!first_ && commits == seenCommits_) return;
    first_ = false;
    seenCommits_ = commits;
    EM_ASM({
        if (Module["persistStore"]) Module["persistStore"]();
    });
}
