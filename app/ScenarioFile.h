#pragma once
#include <optional>
#include <string>

#include "app/ScenarioScript.h"

// The largest script (or included file) that is read: far beyond any script a person writes.
inline constexpr std::uintmax_t kLargestScenarioScript = 1024 * 1024;

// Reads and checks a scenario script file and the files it includes; a file that can't be read is one
// error, like a bad line. Errors are "FILE:LINE: the line: what is wrong".
ScenarioScript ReadScenarioFile(const std::string& path);

// The text of a script file, or empty with one line in *error saying why not: it is missing, a folder,
// not a regular file (a FIFO or a device would block or never end), larger than the largest script, or
// not text.
std::optional<std::string> ReadScenarioText(const std::string& path, std::string* error);
