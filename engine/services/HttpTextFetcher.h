#pragma once
#include <atomic>
#include <cstddef>
#include <string>

#include "engine/services/HttpFetchResult.h"

// Gets a small text document over http or https (cpp-httplib) with a size limit. The whole fetch (connect,
// headers, body and every redirect) has one deadline, timeoutSeconds, and stop, when given, ends it within
// a twentieth of a second of being set (a game that is closing does not wait for a slow server). Redirects
// are followed by hand, at most maxRedirects times, and only to the same scheme: an https address is never
// downgraded to http, nor the other way. Plain http is for this machine only, on every hop.
// Blocking: call it from a worker.
class HttpTextFetcher {
public:
    static HttpFetchResult Get(const std::string& url, double timeoutSeconds,
                               const std::atomic<bool>* stop = nullptr, size_t maxBytes = 1 << 20,
                               int maxRedirects = 3);
    // Plain http is taken only from these hosts; anything else must be https, its certificate verified
    // against the system's store.
    static bool IsLoopbackHost(const std::string& host);
    // False in a build made without an HTTP client.
    static bool Available();
};
