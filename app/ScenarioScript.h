#pragma once
#include <string>
#include <vector>

#include "app/ScenarioStep.h"

// A scenario script read and checked as a whole before anything runs: one step a line, '#' starts a
// comment (outside quotes), blank lines are skipped. Every line at fault is reported, with its number.
struct ScenarioScript {
    std::vector<ScenarioStep> steps;
    std::vector<std::string> errors;  // "LINE: what is wrong", in line order
    bool ok() const { return errors.empty(); }

    static ScenarioScript Parse(const std::string& source);
    // The step language in a few lines, for error messages and --help.
    static const char* Summary();
};
