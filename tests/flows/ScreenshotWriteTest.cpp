#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/flows/GameProcess.h"

namespace {

// A screenshot that could not be written is a failed run with a line saying why, never a silent exit 0.
TEST(ScreenshotWrite, AWriteThatFailsExits1WithTheReason) {
    struct Case {
        const char* name;
        std::string prefix, path, said;
    };
    TempFolder folder;
    const std::vector<Case> cases = {
        {"a full disk", "", "/dev/full", "cannot write /dev/full: No space left on device"},
        {"past the file-size limit", "ulimit -f 1; ", folder / "shot.png", "File too large"},
        {"a folder that can't exist", "", "/dev/null/shot.png", "cannot create /dev/null/shot.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameProcess run = GameProcess::Run(folder, "--screenshot '" + c.path + "' --at 0.1", c.prefix);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("hangar24: screenshot not written: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "shot.png")) << "no half picture is left";
}

}  // namespace
