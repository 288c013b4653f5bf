#pragma once
#include <cstdint>

#include "engine/core/Subsystem.h"

// The device clock of a run whose frames are stepped rather than lived (headless, the bots, a
// screenshot): it starts where the device's clock is (or --device-clock put it) and follows the
// simulated real time in whole seconds, so the same run reads the same clock however fast the machine
// plays it. Moves made on top (the campaign's next day) carry on from there.
class SimulatedDeviceClock : public Subsystem {
public:
    SimulatedDeviceClock();
    void FrameStart() override;

private:
    double startedAt_ = 0.0;
    int64_t followed_ = 0;
};
