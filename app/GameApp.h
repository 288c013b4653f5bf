#pragma once
#include "app/CommandLine.h"

// One run of the game: booted once (stored settings, log, data, window or headless, scenes), then played
// to its end by the one way of running its options choose.
class GameApp {
public:
    explicit GameApp(AppOptions options) : options_(std::move(options)) {}
    int Run();

private:
    AppOptions options_;
};
