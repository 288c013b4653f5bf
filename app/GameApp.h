#pragma once
#include "app/CommandLine.h"

// Sets up the engine for one run of the game (stored settings, log, window or headless, scenes) and
// plays it until it quits.
class GameApp {
public:
    explicit GameApp(AppOptions options) : options_(std::move(options)) {}
    int Run();

private:
    AppOptions options_;
};
