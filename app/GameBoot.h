#pragma once
#include <memory>

#include "app/CommandLine.h"
#include "app/GameSession.h"

// The start of every run of the game, whatever then plays it: the scenario checked, the stored settings
// opened, the game data read, the window (or none), the runtime with its renderer, services and scenes,
// and the autopilot or campaign when asked. Either a session to play, or the exit code of a run that
// could not start, with what was in the way said on stderr.
class GameBoot {
public:
    struct Result {
        std::unique_ptr<GameSession> session;
        int exitCode = 0;  // when there is no session
    };
    static Result Boot(AppOptions options);
};
