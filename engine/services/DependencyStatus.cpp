/*
 * Converts dependency statuses to names and back through one table.
 */
#include "engine/services/DependencyStatus.h"

#include <array>

namespace {
// The position is the enum's numeric value in both directions, so the order must match the
// declaration.
constexpr std::array<const char*, 8> kNames = {
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdateRequired",
    "UnavailableUpdating", "UnavailableOther",
};
}

const char* DependencyStatusName(DependencyStatus status) {
    const auto index = static_cast<size_t>(status);
    // A negative value becomes a huge index, so one upper bound covers both ends.
    return index < kNames.size() ? kNames[index] : "?";
}

std::optional<DependencyStatus> DependencyStatusFromName(const std::string& name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<DependencyStatus>(i);
    return std::nullopt;
}
