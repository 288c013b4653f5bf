#pragma once
#include <string>

#include "app/ScenarioCondition.h"

class LogCapture;
class Runtime;
class ScenarioWorld;

// Tells whether a condition holds in the running game, and in words what was expected and seen.
struct ScenarioCheck {
    bool held = false;
    std::string expected;
    std::string seen;

    static ScenarioCheck Evaluate(const ScenarioCondition& condition, Runtime& runtime,
                                  const ScenarioWorld& world, const LogCapture& log);
};
