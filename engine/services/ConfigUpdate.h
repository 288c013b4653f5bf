#pragma once
#include <string>
#include <vector>

// A real-time update of the remote configuration: the keys whose server values changed, or an error
// (errorCode 0 means none). The new values are fetched but not active until Activate.
struct ConfigUpdate {
    std::vector<std::string> updatedKeys;
    int errorCode = 0;
    std::string errorMessage;

    bool hasError() const { return errorCode != 0; }
};
