#pragma once
#include <optional>
#include <string>

#include "app/CommandLine.h"

// The options of a replay: the recording's own command line sets the run up, and the replay keeps
// only how to watch it (--window, --verify, --prefs, --timings). Empty, with the reason, when the
// recording can't be read or its command line can't be used.
std::optional<AppOptions> OptionsForReplay(const AppOptions& given, std::string* error);
