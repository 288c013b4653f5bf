#pragma once
#include <map>
#include <string>

// Where the sandbox remote configuration gets its server values: an http(s) URL or a JSON file (either
// watched for real-time updates), else the values written in the profile itself (none by default: the
// game's shipped values are content/data's remote_config.json, which the shipped profile names).
struct SandboxRemoteConfigProfile {
    std::string url;
    std::string file;  // absolute, or relative to the profile's folder once loaded
    std::map<std::string, std::string> values;
    double fetchSeconds = 0.5;    // real time before a fetch goes out
    double pollSeconds = 1.0;     // how often the file's modification time is looked at, or the URL fetched
    double timeoutSeconds = 5.0;  // the whole of one HTTP fetch, redirects included
    bool failFetch = false;       // fault injection: every fetch fails
};
