#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/flows/GameProcess.h"

namespace {

// Past the file-size limit the game is not killed by the signal: it says why and exits 1.
TEST(ScreenshotExit, AScreenshotThatCouldNotBeWrittenExits1WithTheReason) {
    TempFolder folder;
    const GameProcess run = GameProcess::Run(folder, "--screenshot '" + (folder / "shot.png") + "' --at 0.1",
                                             "ulimit -f 64; ");  // 64 KiB: the settings fit, the picture not
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("hangar24: screenshot not written: cannot write " + (folder / "shot.png") +
                           ": File too large"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "shot.png"));
}

}  // namespace
