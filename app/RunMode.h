#pragma once
#include <memory>

struct GameSession;

// One way of playing a booted game to its end: a scenario script, a recorded run played back, a
// screenshot, frames stepped as fast as the machine goes (the autopilot, the campaign, --quit-after
// without a window), or frames at the wall clock's pace (a window someone plays in, the headless demo).
// Chosen once per run, from the session's options.
class RunMode {
public:
    virtual ~RunMode() = default;
    // Plays the session to its end and gives the process's exit code.
    virtual int Play(GameSession& session) = 0;

    static std::unique_ptr<RunMode> Choose(const GameSession& session);
};
