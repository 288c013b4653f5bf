#pragma once
#include <string>

// The outcome of one HTTP GET: the body of a 200 answer, or why there is none.
struct HttpFetchResult {
    bool ok = false;
    int status = 0;  // the last HTTP status seen, 0 when no answer came
    std::string body;
    std::string error;
};
