#pragma once
#include <map>
#include <string>
#include <vector>

// One launch of the game binary built beside the benchmarks, in a process of its own, as a player's
// launch is: it runs with `--timings` and a settings file of its own, and hands back the milliseconds of
// each start-up phase it printed ("scene build (MainGame)" -> 14.2).
class GameLaunch {
public:
    // `cores` > 0 runs it on that many of the cores this process may use (a phone's two), 0 on all.
    // Empty on failure, with `error` saying what went wrong.
    static std::map<std::string, double> Run(const std::vector<std::string>& arguments, int cores,
                                             std::string* error);

    // Where the game binary is: beside the running benchmark binary.
    static std::string GamePath();
};
