#pragma once
#include <string>

// An ad unit id as the ad network issues them ("ca-app-pub-1234567890123456/1234567890", the sandbox's
// "sandbox-rewarded"): short, letters, digits and a few separators. A remote value that is anything else
// is refused before it is cached, logged or handed to the network: a megabyte of text, or one holding
// line breaks and terminal escapes, would fill the disk or forge log lines.
class AdUnitId {
public:
    static constexpr size_t kLongest = 200;
    static bool IsAdUnitKey(const std::string& key);  // "rewarded_id", "banner_left_id", ...
    static bool IsValid(const std::string& id);       // the empty id (no unit) is valid
};
