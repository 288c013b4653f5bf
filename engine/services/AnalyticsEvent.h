#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// One named parameter of an analytics event: a text, a whole number or a number.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

// An analytics event as the sandbox recorded it.
struct AnalyticsEvent {
    int64_t unixSeconds = 0;
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};
