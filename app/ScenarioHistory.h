#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/services/AnalyticsEvent.h"

// What a scenario run remembers across its steps for counting: the marks set by `mark NAME`, and the
// analytics events of the game's earlier runs when the script has restarted it.
struct ScenarioHistory {
    struct Mark {
        size_t logLines = 0;  // log lines captured before the mark
        size_t events = 0;    // analytics events of the whole run before the mark
    };
    std::map<std::string, Mark> marks;
    std::vector<AnalyticsEvent> earlierEvents;
};
