#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "engine/store/PrefsEntry.h"

// A row of the settings table as the file holds it, before it is trusted: the file may have been edited,
// damaged, or written by something else.
struct PrefsRawRow {
    struct Null {};
    using Cell = std::variant<Null, int64_t, double, std::string>;  // blobs arrive as strings

    Cell key;
    Cell kind;
    Cell value;

    // The setting the row stands for, or nothing when the key is not a text, the kind is unknown or the value
    // does not fit its kind (an integer outside 32 bits, a number too large for a float, a missing value).
    std::optional<PrefsEntry> ToEntry() const;
};
