#pragma once
#include <string>
#include <vector>

#include "app/ScenarioCondition.h"

// Reads the condition of an `expect`, `wait until`, `during` or `autopilot until` from its words
// (a leading `not` negates it); returns what is wrong, empty when the words make a condition.
std::string ReadScenarioCondition(const std::vector<std::string>& words, ScenarioCondition& out);
