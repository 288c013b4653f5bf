#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/AnalyticsParameter.h"

// An analytics event as the sandbox recorded it.
struct AnalyticsEvent {
    int64_t unixSeconds = 0;
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};
