#pragma once
#include "app/RunMode.h"

// Frames at the wall clock's pace until the game quits, or until --quit-after's time has passed: the
// window a player plays in, and the headless demo.
class RealtimeRunMode : public RunMode {
public:
    int Play(GameSession& session) override;
};
