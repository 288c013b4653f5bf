#pragma once
#include <string>

#include "app/ScenarioCondition.h"

class LogCapture;
class Runtime;
class ScenarioWorld;
struct ScenarioHistory;

// Tells whether a condition holds in the running game, and in words what was expected and seen.
struct ScenarioCheck {
    bool held = false;
    std::string expected;
    std::string seen;

    // `history` gives the marks counts start from and the events of earlier runs (none when null).
    static ScenarioCheck Evaluate(const ScenarioCondition& condition, Runtime& runtime,
                                  const ScenarioWorld& world, const LogCapture& log,
                                  const ScenarioHistory* history = nullptr);
};
