#pragma once
#include <string>

// A consent update or consent form that went wrong.
struct FormError {
    int code = 0;
    std::string message;
};
