#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/flows/GameProcess.h"

namespace {

// The game's frame loop makes every frame's writes durable by the frame's end: a setting the splash
// screen writes on a first launch is on disk while the game still runs, and a kill keeps it.
TEST(FrameCommitTest, ASettingWrittenInAFrameSurvivesTheGameBeingKilled) {
    TempFolder folder;
    const std::string prefs = folder / "prefs.sqlite";
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const int output = ::open((folder / "game.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        execl(H24_HANGAR24_EXE, H24_HANGAR24_EXE, "--headless", "--offline", "--timings", "--quit-after",
              "1000000", "--prefs", prefs.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The game takes the file first (a reader that came first would make it refuse the file as in use):
    // the start-up timeline it prints after its first frame says it holds it. Then the support tool, which
    // may read a file the game holds, waits for the write, bounded.
    for (int tries = 0;
         tries < 600 && ReadFileBytes(folder / "game.txt").find("start-up timeline") == std::string::npos;
         ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    bool seen = false;
    std::string lastError;
    for (int tries = 0; tries < 100 && !seen; ++tries) {
        const GameProcess get = GameProcess::Run(folder, "prefs get FirstTime1");
        seen = get.exitCode == 0 && get.out.find('1') != std::string::npos;
        lastError = get.err;
        if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(game, SIGKILL);
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_TRUE(seen) << "the first launch's setting never reached the file while the game ran: " << lastError
                      << "\nthe game said: " << ReadFileBytes(folder / "game.txt");
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself (status " << status << ")";

    const GameProcess after = GameProcess::Run(folder, "prefs get FirstTime1");
    EXPECT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(after.out, "1\n");
}

}  // namespace
