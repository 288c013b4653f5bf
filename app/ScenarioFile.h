#pragma once
#include <string>

#include "app/ScenarioScript.h"

// Reads and checks a scenario script file; a file that can't be read is one error, like a bad line.
// Errors are "FILE:LINE: the line: what is wrong".
ScenarioScript ReadScenarioFile(const std::string& path);
