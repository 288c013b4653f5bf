#pragma once
#include <string>

#include "engine/store/PrefsValue.h"

// One stored setting: its key and its value (whose alternative is its kind).
struct PrefsEntry {
    std::string key;
    PrefsValue value;

    PrefsKind Kind() const { return KindOf(value); }
    bool operator==(const PrefsEntry&) const = default;
};
