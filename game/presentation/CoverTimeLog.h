#pragma once
#include "engine/core/Behaviour.h"

// Writes one log line each time the cover it sits on comes down, with how long it held the player
// (real time), so a run can add up the seconds a player spent looking at loading and ad covers.
class CoverTimeLog : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    double shownAt_ = 0;
};
