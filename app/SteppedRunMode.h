#pragma once
#include "app/RunMode.h"

// Frames stepped as fast as the machine goes, the frame clock the simulated one: the autopilot and the
// campaign until they finish, or --quit-after's game time without a window. Either ends early when the
// game quits ("QuitScene").
class SteppedRunMode : public RunMode {
public:
    enum class Until { PilotDone, QuitAfter };
    explicit SteppedRunMode(Until until) : until_(until) {}
    int Play(GameSession& session) override;

private:
    Until until_;
};
