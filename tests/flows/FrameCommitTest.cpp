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

// Each way of running the game is killed right after its last frame, before the save that ends a run:
// what its frames wrote (the command line's level, the splash's first-launch mark, a level's pay, a
// script's setting) is on disk all the same.
struct LastFrameKill {
    const char* mode;
    std::string arguments;
    std::vector<std::pair<std::string, std::string>> stored;  // key, value as `prefs get` prints it
};

void PrintTo(const LastFrameKill& run, std::ostream* out) {
    *out << run.mode << ": " << run.arguments;
}

class FrameCommitAtTheLastFrame : public ::testing::TestWithParam<LastFrameKill> {};

TEST_P(FrameCommitAtTheLastFrame, NothingWrittenIsLostWhenTheRunIsKilledAfterIt) {
    const LastFrameKill& run = GetParam();
    TempFolder folder;
    // FOLDER in the arguments is the run's own folder, where the script and the recording are.
    std::string arguments = run.arguments;
    for (size_t at; (at = arguments.find("FOLDER")) != std::string::npos;)
        arguments.replace(at, 6, folder.path());
    WriteFileBytes(folder / "last_frame.txt", "start Splash\nwait 1\nprefs set Cash int 777\nwait 0.5\n");
    if (std::string(run.mode) == "replay") {
        TempFolder recordedIn;
        const GameProcess recorded =
            GameProcess::Run(recordedIn, "--headless --offline --level 5 --quit-after 2 --record '" +
                                             (folder / "run.h24") + "'");
        ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    }
    const GameProcess game = GameProcess::Run(folder, arguments, "HANGAR24_KILL_AT_LAST_FRAME=1 ");
    if (game.err.find("needs a window") != std::string::npos && std::getenv("CI") == nullptr)
        GTEST_SKIP() << "no GL context here: " << game.err;
    ASSERT_TRUE(game.killed) << run.mode << " ended by itself (exit " << game.exitCode << "): " << game.err;
    for (const auto& [key, value] : run.stored) {
        const GameProcess get = GameProcess::Run(folder, "prefs get " + key);
        EXPECT_EQ(get.out, value + "\n") << run.mode << ": " << key << " " << get.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FrameCommitAtTheLastFrame,
    ::testing::Values(
        LastFrameKill{"stepped",
                      "--headless --offline --level 3 --quit-after 2",
                      {{"LevelSelected", "3"}, {"FirstTime1", "1"}}},
        LastFrameKill{"autopilot",
                      "--headless --offline --autopilot --level 0",
                      {{"LevelLocked", "1"}, {"Cash", "2300"}}},
        LastFrameKill{"screenshot",
                      "--offline --level 2 --screenshot 'FOLDER/shot.png' --at 1",
                      {{"LevelSelected", "2"}, {"FirstTime1", "1"}}},
        LastFrameKill{"scenario",
                      "--headless --offline --level 6 --scenario 'FOLDER/last_frame.txt'",
                      {{"LevelSelected", "6"}, {"Cash", "777"}}},
        LastFrameKill{"replay", "--replay 'FOLDER/run.h24'", {{"LevelSelected", "5"}, {"FirstTime1", "1"}}},
        LastFrameKill{
            "realtime", "--headless --offline --level 4 --scene QuitScene", {{"LevelSelected", "4"}}}),
    [](const ::testing::TestParamInfo<LastFrameKill>& info) { return std::string(info.param.mode); });

}  // namespace
