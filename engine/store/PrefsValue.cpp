/*
 * Converts setting values between their typed form, kind names and text. KindOf relies on the
 * variant's index, so reordering PrefsValue without PrefsKind would mislabel values.
 */
#include "engine/store/PrefsValue.h"

#include <bit>
#include <charconv>
#include <cstdint>

PrefsKind KindOf(const PrefsValue& value) {
    return PrefsKind(value.index());
}

const char* PrefsKindName(PrefsKind kind) {
    switch (kind) {
        case PrefsKind::Int:
            return "int";
        case PrefsKind::Float:
            return "float";
        case PrefsKind::Text:
            return "text";
    }
    return "?";
}

std::optional<PrefsKind> PrefsKindFromName(std::string_view name) {
    for (PrefsKind kind : {PrefsKind::Int, PrefsKind::Float, PrefsKind::Text}) {
        // Exact and case-sensitive: `Int` is not a kind.
        if (name == PrefsKindName(kind)) return kind;
    }
    return std::nullopt;
}

std::string FormatPrefsValue(const PrefsValue& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *f);
        // to_chars writes no terminator, so the length comes from `result.ptr`.
        return std::string(buffer, result.ptr);
    }
    return std::get<std::string>(value);
}

bool SamePrefsValue(const PrefsValue& a, const PrefsValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        // Comparing bits also makes a NaN equal to itself when the bits match, which `==` would
        // deny.
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}
