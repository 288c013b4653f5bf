/*
 * Turns a flight's result into one line of JSON, leaving out the counts that were not set.
 */
#include "app/AutopilotResult.h"

#include <cstdio>

#include <nlohmann/json.hpp>

std::string AutopilotResult::ToJson() const {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", gameSeconds);
    nlohmann::ordered_json j;
    j["level"] = level;
    j["result"] = result;
    // Rounding through text keeps one decimal: 83.4719 is written as the number 83.5.
    j["game_seconds"] = nlohmann::ordered_json::parse(seconds);
    j["cash_before"] = cashBefore;
    j["cash_after"] = cashAfter;
    j["level_locked"] = levelLocked;
    if (coins) j["coins"] = *coins;
    if (missiles) j["missiles"] = *missiles;
    if (misses) j["misses"] = *misses;
    return j.dump();
}
