#pragma once
#include <string>

#include "engine/services/DependencyStatus.h"

// What the sandbox analytics reports and where it writes its events in the data folder.
struct SandboxAnalyticsProfile {
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    std::string fileName = "analytics_events.jsonl";
};
