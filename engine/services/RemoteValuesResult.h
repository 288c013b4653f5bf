#pragma once
#include <map>
#include <set>
#include <string>

// Server values as read from their source, every value as text; or why they could not be read.
struct RemoteValuesResult {
    bool ok = false;
    std::map<std::string, std::string> values;
    std::string error;
    std::set<std::string> refused;  // keys whose value was of a kind that cannot be read (not in values)
};
