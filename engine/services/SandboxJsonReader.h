#pragma once
#include <initializer_list>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// Reads settings out of a JSON document and reports every bad one as
// "<file>: <path>: expected <what>, found <value>; using <fallback>", so a designer can fix the file
// from the log line alone. An absent setting quietly takes the fallback. Thread-safe (it only logs).
class SandboxJsonReader {
public:
    explicit SandboxJsonReader(std::string fileName) : fileName_(std::move(fileName)) {}

    double Number(const nlohmann::json& object, const std::string& path, const char* key, double fallback,
                  double min, double max);
    int64_t Integer(const nlohmann::json& object, const std::string& path, const char* key, int64_t fallback,
                    int64_t min, int64_t max);
    bool Bool(const nlohmann::json& object, const std::string& path, const char* key, bool fallback);
    std::string Text(const nlohmann::json& object, const std::string& path, const char* key,
                     const std::string& fallback);
    // One of the given words; anything else is reported and gives the fallback.
    std::string Word(const nlohmann::json& object, const std::string& path, const char* key,
                     std::initializer_list<const char*> words, const std::string& fallback);
    // A number of seconds, or the word "never" (or null).
    std::optional<double> SecondsOrNever(const nlohmann::json& object, const std::string& path,
                                         const char* key, std::optional<double> fallback, double max);
    // The member if it is an object (or array); absent gives nullptr quietly, another kind is reported.
    const nlohmann::json* Object(const nlohmann::json& object, const std::string& path, const char* key);
    const nlohmann::json* Array(const nlohmann::json& object, const std::string& path, const char* key);
    // Warns about members not in the list (a misspelt setting would otherwise be silently ignored).
    // Members whose name starts with "_" are comments.
    void OnlyKnown(const nlohmann::json& object, const std::string& path,
                   std::initializer_list<const char*> keys);

    void Report(const std::string& path, const std::string& expected, const nlohmann::json* found,
                const std::string& fallback);
    int problems() const { return problems_; }
    const std::string& fileName() const { return fileName_; }

    static std::string Describe(const nlohmann::json& value);

private:
    std::string fileName_;
    int problems_ = 0;
};
