/*
 * Converts a RemoteValuesResult to a single line of JSON and back. Reading needs only a boolean
 * "ok"; the other members are optional, and an entry of the wrong type is dropped without failing
 * the rest.
 */
#include "engine/services/RemoteValuesAnswer.h"

#include <nlohmann/json.hpp>

std::string RemoteValuesAnswer::Write(const RemoteValuesResult& result) {
    nlohmann::json out = {
        {"ok", result.ok}, {"values", result.values}, {"error", result.error}, {"refused", result.refused}};
    // Invalid UTF-8 is replaced here, since dump's default handler would throw on it.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

RemoteValuesResult RemoteValuesAnswer::Read(const std::string& answer) {
    RemoteValuesResult result;
    // With exceptions off, malformed text gives a discarded value, which the is_object test
    // rejects.
    const nlohmann::json in = nlohmann::json::parse(answer, nullptr, false);
    if (!in.is_object() || !in.contains("ok") || !in["ok"].is_boolean()) {
        result.error = "the remote values' answer is not readable";
        return result;
    }
    result.ok = in["ok"].get<bool>();
    if (auto it = in.find("error"); it != in.end() && it->is_string()) result.error = it->get<std::string>();
    if (auto it = in.find("values"); it != in.end() && it->is_object())
        for (const auto& [key, value] : it->items())
            if (value.is_string()) result.values[key] = value.get<std::string>();
    if (auto it = in.find("refused"); it != in.end() && it->is_array())
        for (const auto& key : *it)
            if (key.is_string()) result.refused.insert(key.get<std::string>());
    return result;
}
