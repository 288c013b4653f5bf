#pragma once
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/engine/PrefsTestSupport.h"

// The shipped binary run once on folder/prefs.sqlite, with what it printed.
struct GameProcess {
    int exitCode = -1;
    bool killed = false;  // ended by SIGKILL (the shell may run it as a child and say 128 + 9)
    std::string out, err;

    // shellPrefix runs before the game in the same shell ("ulimit -f 1; ").
    static GameProcess Run(const TempFolder& folder, const std::string& arguments,
                           const std::string& shellPrefix = "") {
        const std::string out = folder / "stdout.txt", err = folder / "stderr.txt";
        const std::string command = shellPrefix +
                                    std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") +
                                    H24_HANGAR24_EXE + "' --prefs '" + (folder / "prefs.sqlite") + "' " +
                                    arguments + " >'" + out + "' 2>'" + err + "'";
        const int status = std::system(command.c_str());
        GameProcess run;
        if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
        run.killed = (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) || run.exitCode == 128 + SIGKILL;
        run.out = ReadFileBytes(out);
        run.err = ReadFileBytes(err);
        return run;
    }
};
