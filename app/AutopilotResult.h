#pragma once
#include <optional>
#include <string>

// How an autopilot flight ended, with the stored values at that moment.
struct AutopilotResult {
    int level = 0;
    std::string result;  // "complete", "failed" or "timeout"
    double gameSeconds = 0.0;
    int cashBefore = 0;
    int cashAfter = 0;
    int levelLocked = 0;
    // The mission counts that apply to the level flown: coins taken, missiles fired.
    std::optional<int> coins;
    std::optional<int> missiles;
    // How many times the missed-checkpoint warning came up (only when it did).
    std::optional<int> misses;

    std::string ToJson() const;
};
