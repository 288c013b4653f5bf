#pragma once
#include <string>

// Why an ad did not load or show. Codes follow the ad SDK: 0 internal error, 1 invalid request,
// 2 network error, 3 no fill; the sandbox profile may hand out any code it likes.
struct AdError {
    int code = 0;
    std::string message;
};
