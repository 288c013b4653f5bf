/*
 * Turns an untyped database row into a typed setting or refuses it. The name in `kind` picks which
 * cell types are acceptable, and a mismatch breaks out of the switch to the shared empty result at
 * the end, so a bad row is dropped instead of guessed at.
 */
#include "engine/store/PrefsRawRow.h"

#include <cmath>
#include <limits>

std::optional<PrefsEntry> PrefsRawRow::ToEntry() const {
    const std::string* keyText = std::get_if<std::string>(&key);
    const std::string* kindText = std::get_if<std::string>(&kind);
    if (!keyText || !kindText) return std::nullopt;
    const std::optional<PrefsKind> parsedKind = PrefsKindFromName(*kindText);
    if (!parsedKind) return std::nullopt;

    switch (*parsedKind) {
        case PrefsKind::Int: {
            const int64_t* i = std::get_if<int64_t>(&value);
            // Checked in 64 bits before narrowing: 2147483648 is refused rather than wrapped to a
            // negative setting.
            if (!i || *i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max()) break;
            return PrefsEntry{*keyText, int(*i)};
        }
        case PrefsKind::Float: {
            double number;
            if (const double* d = std::get_if<double>(&value)) {
                number = *d;
            } else if (const int64_t* i = std::get_if<int64_t>(&value)) {
                number = double(*i);  // a hand-edited "1" for a float setting
            } else {
                break;
            }
            if (std::isnan(number)) break;
            // Infinity passes, but a finite 1e39 is refused because casting it to float would be
            // undefined.
            if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) break;
            return PrefsEntry{*keyText, float(number)};
        }
        case PrefsKind::Text: {
            const std::string* text = std::get_if<std::string>(&value);
            if (!text) break;
            return PrefsEntry{*keyText, *text};
        }
    }
    return std::nullopt;
}
