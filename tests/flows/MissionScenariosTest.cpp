/*
 * Plays flight scripts through the game executable in a shell and expects exit code 0, with the
 * captured output as the failure message. Scripts are found from this source file's own location,
 * so no game data header is needed.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Goes up from tests/flows/MissionScenariosTest.cpp to tests/flows, then to tests, and down into
// tests/scenarios. The sources must still be where they were compiled.
fs::path ScenarioFolder() {
    return fs::path(__FILE__).parent_path().parent_path() / "scenarios";
}

// The shipped game plays the script from start to end; every step holds.
class MissionScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(MissionScenario, EveryStepHolds) {
    const fs::path script = ScenarioFolder() / GetParam();
    ASSERT_TRUE(fs::exists(script)) << script;
    const fs::path output = fs::temp_directory_path() / (std::string("h24_") + GetParam() + ".out");
    // SDL's dummy drivers let the game run on a machine without a display or a sound device.
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") +
                                H24_HANGAR24_EXE + "' --scenario '" + script.string() + "' >'" +
                                output.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream said;
    // The temporary stream lives until the end of this statement, long enough for its buffer to be
    // copied.
    said << std::ifstream(output).rdbuf();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said.str();
    fs::remove(output);
}

INSTANTIATE_TEST_SUITE_P(Flights, MissionScenario,
                         ::testing::Values("crash_into_the_ground.txt", "jet_chain_shot_down.txt"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
