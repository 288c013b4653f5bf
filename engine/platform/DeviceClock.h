#pragma once
#include <cstdint>
#include <optional>

// The device's wall clock in Unix seconds (UTC). Daily rewards and the ad-click pause measure real days with
// it, so tests pin it to a chosen moment instead of waiting.
class DeviceClock {
public:
    static int64_t Now();
    // A set value replaces the system clock until cleared with std::nullopt.
    static void Override(std::optional<int64_t> unixSeconds);
    // Moves the clock forward (pins it first if it was following the system clock).
    static void Advance(int64_t seconds);
    // Keeps following the system clock, that many seconds ahead (behind when negative): a device whose
    // clock is set wrong, for a whole session.
    static void SetSystemOffset(int64_t seconds);
    static bool IsOverridden();
};
