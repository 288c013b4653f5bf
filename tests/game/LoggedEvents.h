#pragma once
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "engine/services/SandboxAnalytics.h"
#include "engine/services/Services.h"

// The analytics events the game sent to the sandbox service, as (name, parameter name, value); an
// event without a parameter has empty ones.
inline std::vector<std::tuple<std::string, std::string, std::string>> LoggedEvents() {
    std::vector<std::tuple<std::string, std::string, std::string>> out;
    for (const AnalyticsEvent& e : Services::Current().sandboxAnalytics().Events()) {
        std::string name, value;
        if (!e.parameters.empty()) {
            name = e.parameters[0].name;
            if (const auto* text = std::get_if<std::string>(&e.parameters[0].value)) value = *text;
        }
        out.emplace_back(e.name, name, value);
    }
    return out;
}
