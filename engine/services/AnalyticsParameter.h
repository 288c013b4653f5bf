#pragma once
#include <cstdint>
#include <string>
#include <variant>

// One named parameter of an analytics event: a text, a whole number or a number.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};
