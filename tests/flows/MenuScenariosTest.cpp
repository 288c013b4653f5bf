/*
 * Plays scenario scripts through the game executable, one test per script, and passes when the
 * process exits with 0. The script is looked up relative to the game's data folder, and the game's
 * output goes to a file in the temp folder, which is read back as the message of a failed check.
 * The suite at the end supplies the script names and builds a test name from each.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/data/GameData.h"

namespace {

namespace fs = std::filesystem;

// The hangar menu's flows as a player plays them, as scenario scripts run by the shipped game itself.
class MenuScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(MenuScenario, HoldsEveryStep) {
    const fs::path script = GameData::DefaultFolder() / ".." / ".." / "tests" / "scenarios" / GetParam();
    ASSERT_TRUE(fs::exists(script)) << script;
    // The script's name is part of the file name, so scripts played side by side write to
    // different files.
    const fs::path out =
        fs::temp_directory_path() / (std::string("hangar24_scenario_") + GetParam() + ".out");
    // Headless: the scripts take no screenshots, and drawing every frame in software is slow.
    const std::string command = std::string("env -u SDL_VIDEODRIVER '") + H24_HANGAR24_EXE +
                                "' --scenario '" + script.string() + "' >'" + out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    std::stringstream printed;
    printed << in.rdbuf();
    // std::system returns a wait status, not an exit code. WEXITSTATUS means something only once
    // WIFEXITED holds, so this check comes first and stops the test.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << printed.str();
    fs::remove(out);
}

INSTANTIATE_TEST_SUITE_P(Garage, MenuScenario,
                         ::testing::Values("splash_to_flight_and_home.txt", "buy_a_plane.txt",
                                           "buy_a_plane_with_the_price.txt", "locked_level_refused.txt",
                                           "plane_alert_leads_home.txt"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // Test names cannot hold a dot, so the extension is cut off and the
                             // words are joined in camel case: "buy_a_plane.txt" becomes
                             // "buy_a_plane", then "BuyAPlane".
                             name = name.substr(0, name.find('.'));
                             std::string camel;
                             bool up = true;
                             for (char c : name) {
                                 if (c == '_') {
                                     up = true;
                                     continue;
                                 }
                                 // The cast to unsigned char is needed because std::toupper is
                                 // undefined for negative char values.
                                 camel +=
                                     up ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
                                 up = false;
                             }
                             name = camel;
                             return name;
                         });

}  // namespace
