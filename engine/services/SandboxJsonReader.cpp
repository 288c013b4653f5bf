/*
 * Looks up one member at a time and returns it when its kind and range fit. The readers share one
 * path: Member finds the value, a missing one quietly gives the fallback (nullptr for Object and
 * Array), a fitting one is returned, and whatever is left goes to Report before the fallback is
 * returned. Report and OnlyKnown raise the same problem count, from which SandboxProfile::Parse
 * decides its ok result.
 */
#include "engine/services/SandboxJsonReader.h"

#include <cmath>
#include <cstdint>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/BoundedJson.h"

namespace {
// A parent that is not an object counts as lacking the member, while an explicit null is found and
// goes on to the kind checks. The pointer leads into the document, so it holds only while that
// document lives unchanged.
const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// The root's path is empty, so its seed becomes /seed, while /ads and banner become /ads/banner.
std::string Join(const std::string& path, const char* key) {
    return path + "/" + key;
}

// Stream formatting keeps the log short: 3600 stays 3600 and 1e7 becomes 1e+07, where
// std::to_string would add six decimals.
std::string NumberText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
}  // namespace

std::string SandboxJsonReader::Describe(const nlohmann::json& value) {
    return BoundedJson::Describe(value, 60);
}

void SandboxJsonReader::Report(const std::string& path, const std::string& expected,
                               const nlohmann::json* found, const std::string& fallback) {
    ++problems_;
    // An empty path means the document itself and is shown as a slash.
    std::string line = fileName_ + ": " + (path.empty() ? "/" : path) + ": expected " + expected;
    if (found) line += ", found " + Describe(*found);
    if (!fallback.empty()) line += "; using " + fallback;
    Log::Error("services", line);
}

double SandboxJsonReader::Number(const nlohmann::json& object, const std::string& path, const char* key,
                                 double fallback, double min, double max) {
    const nlohmann::json* v = Member(object, key);
    if (!v) return fallback;
    if (v->is_number()) {
        const double d = v->get<double>();
        // Both bounds are allowed values. A number outside them is replaced by the fallback, not
        // clamped.
        if (std::isfinite(d) && d >= min && d <= max) return d;
    }
    Report(Join(path, key), "a number from " + NumberText(min) + " to " + NumberText(max), v,
           NumberText(fallback));
    return fallback;
}

int64_t SandboxJsonReader::Integer(const nlohmann::json& object, const std::string& path, const char* key,
                                   int64_t fallback, int64_t min, int64_t max) {
    const nlohmann::json* v = Member(object, key);
    if (!v) return fallback;
    // A value written as 3.0 is stored as floating point, so it is reported rather than converted.
    if (v->is_number_integer()) {
        // Reading a number above INT64_MAX as signed would wrap it to a negative one. It becomes
        // INT64_MAX instead, which still fails any smaller max.
        const int64_t i = v->is_number_unsigned() && v->get<uint64_t>() > uint64_t(INT64_MAX)
                              ? INT64_MAX
                              : v->get<int64_t>();
        if (i >= min && i <= max) return i;
    }
    Report(Join(path, key), "a whole number from " + std::to_string(min) + " to " + std::to_string(max), v,
           std::to_string(fallback));
    return fallback;
}

bool SandboxJsonReader::Bool(const nlohmann::json& object, const std::string& path, const char* key,
                             bool fallback) {
    const nlohmann::json* v = Member(object, key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    Report(Join(path, key), "true or false", v, fallback ? "true" : "false");
    return fallback;
}

std::string SandboxJsonReader::Text(const nlohmann::json& object, const std::string& path, const char* key,
                                    const std::string& fallback) {
    const nlohmann::json* v = Member(object, key);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    Report(Join(path, key), "a text", v, "\"" + fallback + "\"");
    return fallback;
}

std::string SandboxJsonReader::Word(const nlohmann::json& object, const std::string& path, const char* key,
                                    std::initializer_list<const char*> words, const std::string& fallback) {
    const nlohmann::json* v = Member(object, key);
    if (!v) return fallback;
    if (v->is_string()) {
        const std::string s = v->get<std::string>();
        // Case counts: "Inside" does not match "inside".
        for (const char* w : words)
            if (s == w) return s;
    }
    std::string expected = "one of";
    bool first = true;
    // For the words inside and outside this builds: one of "inside", "outside".
    for (const char* w : words) {
        expected += std::string(first ? " \"" : ", \"") + w + "\"";
        first = false;
    }
    Report(Join(path, key), expected, v, "\"" + fallback + "\"");
    return fallback;
}

std::optional<double> SandboxJsonReader::SecondsOrNever(const nlohmann::json& object, const std::string& path,
                                                        const char* key, std::optional<double> fallback,
                                                        double max) {
    const nlohmann::json* v = Member(object, key);
    if (!v) return fallback;
    // An empty optional means never. That differs from an absent member, which gives the fallback,
    // itself possibly never.
    if (v->is_null() || (v->is_string() && v->get<std::string>() == "never")) return std::nullopt;
    if (v->is_number()) {
        const double d = v->get<double>();
        if (std::isfinite(d) && d >= 0 && d <= max) return d;
    }
    Report(Join(path, key), "seconds from 0 to " + NumberText(max) + " or \"never\"", v,
           fallback ? NumberText(*fallback) : std::string("\"never\""));
    return fallback;
}

const nlohmann::json* SandboxJsonReader::Object(const nlohmann::json& object, const std::string& path,
                                                const char* key) {
    const nlohmann::json* v = Member(object, key);
    if (!v) return nullptr;
    if (v->is_object()) return v;
    // The caller gets nullptr just as for an absent section, so one report covers everything
    // inside it.
    Report(Join(path, key), "an object", v, "the built-in settings");
    return nullptr;
}

const nlohmann::json* SandboxJsonReader::Array(const nlohmann::json& object, const std::string& path,
                                               const char* key) {
    const nlohmann::json* v = Member(object, key);
    if (!v) return nullptr;
    if (v->is_array()) return v;
    Report(Join(path, key), "an array", v, "the built-in list");
    return nullptr;
}

void SandboxJsonReader::OnlyKnown(const nlohmann::json& object, const std::string& path,
                                  std::initializer_list<const char*> keys) {
    if (!object.is_object()) return;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key().starts_with("_")) continue;
        bool known = false;
        for (const char* k : keys)
            known = known || it.key() == k;
        if (!known) {
            // Unknown names are logged as warnings rather than errors, yet they count as problems,
            // so a single misspelt setting makes Parse set ok to false.
            ++problems_;
            Log::Warning("services", fileName_ + ": " + path + "/" + BoundedJson::Cut(it.key(), 40) +
                                         ": unknown setting, ignored");
        }
    }
}
