#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ScenarioStep.h"

// A scenario script read and checked as a whole before anything runs: one step a line, '#' starts a
// comment (outside quotes), blank lines are skipped. Every line at fault is reported, with its number.
//
// `include FILE` reads another script's lines in its place (a file relative to the one naming it), and
// `define NAME` ... `end` keeps a block of lines that `do NAME` plays where it is written; both are
// resolved here, so the steps are the flat list the runner plays.
struct ScenarioScript {
    std::string name;  // the script's file, as named on the command line; empty for a text
    std::vector<ScenarioStep> steps;
    std::vector<std::string> errors;  // "[FILE:]LINE: the line: what is wrong", in line order
    bool unreadable = false;          // the file itself could not be read as a script
    bool ok() const { return errors.empty(); }

    // Reads an included file: its text, or empty with the reason in *error. `from` is the file that
    // includes it (empty: the script itself).
    using IncludeReader = std::function<std::optional<std::string>(
        const std::string& from, const std::string& file, std::string* shownName, std::string* error)>;
    static ScenarioScript Parse(const std::string& source, const std::string& name = "",
                                const IncludeReader& readInclude = {});
    // Where a step was written: "12", or "FILE:12" for an included file's line.
    std::string Where(const ScenarioStep& step) const;
    // The step language in a few lines, for error messages and --help.
    static const char* Summary();
};
