#pragma once
#include <atomic>
#include <string>

#include "engine/services/RemoteValuesResult.h"

// Reads remote configuration values: a JSON object whose members are texts, numbers or true/false
// ({"show_rewarded_ad": "true", "reward_retry_delay": 10}). A source that cannot be read, or that is
// not such an object, fails as a whole; a single member of another kind (an object, an array, null) is
// skipped and listed as refused, and a member whose name starts with "_" (a note) is skipped. Every problem
// is logged naming the source, the JSON path and what was expected. Thread-safe: workers call it.
class RemoteValuesLoader {
public:
    static RemoteValuesResult FromFile(const std::string& path);
    // stop, when given and set, ends a fetch under way (the service is going away).
    static RemoteValuesResult FromUrl(const std::string& url, double timeoutSeconds,
                                      const std::atomic<bool>* stop = nullptr);
    static RemoteValuesResult FromText(const std::string& text, const std::string& sourceName);
};
