/*
 * Tells the time from a pinned value if there is one, otherwise from the system clock plus an
 * offset. The offset is kept while pinned and shows again once the pin is cleared.
 */
#include "engine/platform/DeviceClock.h"

#include <chrono>

namespace {
std::optional<int64_t>& Pinned() {
    static std::optional<int64_t> pinned;
    return pinned;
}

int64_t& SystemOffset() {
    static int64_t offset = 0;
    return offset;
}

int64_t SystemNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + SystemOffset();
}
}  // namespace

int64_t DeviceClock::Now() {
    return Pinned() ? *Pinned() : SystemNow();
}

void DeviceClock::Override(std::optional<int64_t> unixSeconds) {
    Pinned() = unixSeconds;
}

void DeviceClock::Advance(int64_t seconds) {
    // The clock then stands still: at 1000, advancing 60 pins it to 1060.
    Pinned() = Now() + seconds;
}

void DeviceClock::SetSystemOffset(int64_t seconds) {
    SystemOffset() = seconds;
}

bool DeviceClock::IsOverridden() {
    return Pinned().has_value();
}
