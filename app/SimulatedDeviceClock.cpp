/*
 * Moves the device clock on by the whole seconds of unscaled time elapsed since construction.
 */
#include "app/SimulatedDeviceClock.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/DeviceClock.h"

SimulatedDeviceClock::SimulatedDeviceClock() : startedAt_(Time::unscaledTime) {
    DeviceClock::Override(DeviceClock::Now());
}

void SimulatedDeviceClock::FrameStart() {
    const auto seconds = static_cast<int64_t>(std::floor(Time::unscaledTime - startedAt_));
    if (seconds <= followed_) return;
    // Adding the difference keeps moves made elsewhere: at 4.7 s with 2 followed, it advances by
    // 2.
    DeviceClock::Advance(seconds - followed_);
    followed_ = seconds;
}
