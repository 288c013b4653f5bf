#pragma once
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MissingReference.h"

// Runs a handler that the game ends quietly at its first missing piece (a checkpoint entry, the fail
// panel): the rest is skipped and one debug line says what was missing. Any other error is a fault and
// goes on to the hook boundary, which reports it.
template <class Step>
void RunQuietStep(std::string_view who, Step&& step) {
    try {
        std::forward<Step>(step)();
    } catch (const MissingReference& missing) {
        Log::Debug(who, std::string(missing.what()) + "; the rest of this step is skipped");
    }
}
