#pragma once
#include <stdexcept>
#include <string>

// Thrown when code uses a reference whose target is gone or was never set. The hook boundary catches
// it: the rest of that hook is skipped and the game goes on.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error("missing reference: " + what) {}
};
