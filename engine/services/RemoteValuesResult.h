#pragma once
#include <map>
#include <string>

// Server values as read from their source, every value as text; or why they could not be read.
struct RemoteValuesResult {
    bool ok = false;
    std::map<std::string, std::string> values;
    std::string error;
};
