/*
 * Files and URLs both end in FromText, which parses the text and sorts the members of its root
 * object into values and refused keys. Failures pass through Failed, which logs the reason and
 * returns it with ok false and no values.
 */
#include "engine/services/RemoteValuesLoader.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/BoundedJson.h"
#include "engine/services/HttpTextFetcher.h"
#include "engine/services/SandboxJsonReader.h"

namespace {
RemoteValuesResult Failed(std::string error) {
    // Logged before the string is moved into the result, which leaves it unspecified.
    Log::Error("services", error);
    RemoteValuesResult r;
    r.error = std::move(error);
    return r;
}
}  // namespace

RemoteValuesResult RemoteValuesLoader::FromFile(const std::string& path) {
    std::string problem;
    std::optional<std::string> text = BoundedJson::ReadFile(path, problem);
    if (!text)
        return Failed(path + ": the remote values file cannot be read (" + problem +
                      "); the values in force stay");
    return FromText(*text, path);
}

RemoteValuesResult RemoteValuesLoader::FromUrl(const std::string& url, double timeoutSeconds,
                                               const std::atomic<bool>* stop) {
    HttpFetchResult answer = HttpTextFetcher::Get(url, timeoutSeconds, stop);
    if (!answer.ok) return Failed("remote values: " + answer.error + "; the values in force stay");
    // The URL serves as the source name, so parse problems are logged against it.
    return FromText(answer.body, url);
}

RemoteValuesResult RemoteValuesLoader::FromText(const std::string& text, const std::string& sourceName) {
    BoundedJson::Error error;
    std::optional<nlohmann::json> parsed = BoundedJson::Parse(text, error);
    if (!parsed)
        return Failed(sourceName + ": " + BoundedJson::Where(error) + error.problem +
                      "; the values in force stay");
    const nlohmann::json& root = *parsed;
    if (!root.is_object())
        return Failed(sourceName + ": /: expected an object of remote values, found " +
                      SandboxJsonReader::Describe(root) + "; the values in force stay");
    RemoteValuesResult result;
    // Set before the members are read: an empty object, or one with every member refused, still
    // succeeds.
    result.ok = true;
    SandboxJsonReader reader(sourceName);
    for (auto it = root.begin(); it != root.end(); ++it) {
        // Tested before the type, so a note may hold an object or null without being reported or
        // refused.
        if (it.key().starts_with("_")) continue;  // a note for whoever edits the file
        // Texts are taken unquoted, while numbers and booleans use their JSON spelling: "true" and
        // true both become true, and 10 becomes 10.
        if (it->is_string())
            result.values[it.key()] = it->get<std::string>();
        else if (it->is_number() || it->is_boolean())
            result.values[it.key()] = it->dump();
        else {
            // Only the logged path shortens the key; refused keeps it whole so it can be matched.
            reader.Report("/" + BoundedJson::Cut(it.key(), 40), "a text, a number or true/false", &*it,
                          "nothing (value skipped)");
            result.refused.insert(it.key());
        }
    }
    return result;
}
