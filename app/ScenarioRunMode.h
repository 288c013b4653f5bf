#pragma once
#include "app/RunMode.h"

// A scenario script plays the shipped game as a player would; its runner starts the scene, steps the
// frames and may close and open the game again in the same process (`restart`, `kill`).
class ScenarioRunMode : public RunMode {
public:
    int Play(GameSession& session) override;
};
