#pragma once
#include <map>
#include <string>

// Where the sandbox remote configuration gets its server values: an http(s) URL, else a JSON file
// (watched for real-time updates), else the values written in the profile itself.
struct SandboxRemoteConfigProfile {
    std::string url;
    std::string file;  // absolute, or relative to the profile's folder once loaded
    std::map<std::string, std::string> values = DefaultValues();
    double fetchSeconds = 0.5;    // real time before a fetch goes out
    double pollSeconds = 1.0;     // how often the file's modification time is looked at
    double timeoutSeconds = 5.0;  // HTTP connect and read timeouts
    bool failFetch = false;       // fault injection: every fetch fails

    // The server values the sandbox serves out of the box: every ad kind switched on.
    static std::map<std::string, std::string> DefaultValues();
};
