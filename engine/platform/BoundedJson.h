#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// The one way the game reads a JSON document, shipped or fetched: a size limit, a depth limit, duplicate
// keys refused, and every problem returned as a short text naming where it is instead of an exception.
// A document nested thousands deep or holding 1e400 is refused, not a crash. Thread-safe.
class BoundedJson {
public:
    static constexpr size_t kMaxBytes = 4u << 20;  // the shipped files are well under 100 kB
    static constexpr int kMaxDepth = 64;           // and nest under 10 deep
    struct Limits {
        size_t maxBytes;
        int maxDepth;
    };
    // One step from the root: a key of an object, or an index of an array.
    struct Step {
        std::string key;
        long long index = -1;
    };
    struct Error {
        std::vector<Step> path;  // empty for problems of the whole text (syntax, size)
        std::string problem;     // "not valid JSON: line 3, column 5: ...", "duplicate key \"reward\""...
    };

    static std::optional<nlohmann::json> Parse(std::string_view text, Error& error,
                                               Limits limits = {kMaxBytes, kMaxDepth});

    // The whole text of a file, or nullopt with `problem` saying why ("it is a folder, not a file").
    static std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string& problem,
                                               size_t maxBytes = kMaxBytes);

    // A value as it reads in an error line, at most maxChars long: the compact JSON text for small
    // values, cut with "..." otherwise. Walks only as much of the value as it shows.
    static std::string Describe(const nlohmann::json& value, size_t maxChars = 60);
    // A text cut to maxChars with "..." when longer.
    static std::string Cut(std::string_view text, size_t maxChars);

    // The path as content files write it ("levels[3].checkPoints") and as the services do ("/ads/banner").
    static std::string DottedPath(const std::vector<Step>& path);
    static std::string PointerPath(const std::vector<Step>& path);
    // "/ads/banner: " for an error inside the document, nothing for one of the whole text.
    static std::string Where(const Error& error);
};
