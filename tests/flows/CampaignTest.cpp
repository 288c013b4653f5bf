#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// The shipped game, played from the splash screen by a new player who only taps the screen's buttons:
// the coins must pay for every plane the 24 levels ask for, and the menu, the flights and the way home
// must hold together for the whole run. Offline, so every ad takes its no-ad path.
TEST(Campaign, ANewPlayerFinishesAllTwentyFourLevels) {
    const fs::path prefs = fs::temp_directory_path() / "hangar24_campaign_prefs.sqlite";
    const fs::path out = fs::temp_directory_path() / "hangar24_campaign_out.txt";
    fs::remove(prefs);
    const std::string command = std::string("'") + H24_HANGAR24_EXE +
                                "' --headless --autopilot --campaign --offline --fps 30 --seed 7 --prefs '" +
                                prefs.string() + "' >'" + out.string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));

    std::ifstream in(out);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        ASSERT_TRUE(nlohmann::json::accept(line)) << "not one JSON object per line: " << line;
        lines.push_back(nlohmann::json::parse(line));
    }
    ASSERT_FALSE(lines.empty());
    const nlohmann::json summary = lines.back();
    EXPECT_EQ(WEXITSTATUS(status), 0) << summary.dump();
    EXPECT_EQ(summary.value("summary", ""), "complete") << summary.dump();
    EXPECT_EQ(summary.value("levels_complete", 0), 24);

    std::set<int> completed;
    int flights = 0;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const nlohmann::json& flight = lines[i];
        ++flights;
        ASSERT_TRUE(flight.contains("level") && flight.contains("plane") && flight.contains("cash"));
        if (flight["result"] == "complete") completed.insert(flight["level"].get<int>());
    }
    EXPECT_EQ(completed.size(), 24u);
    EXPECT_EQ(summary.value("flights", -1), flights);
    EXPECT_GE(summary["planes_bought"].size(), 5u)
        << "the private jet, fighter, cargo, helicopter and night hawk levels";
    fs::remove(prefs);
    fs::remove(out);
}

}  // namespace
