#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/flows/GameProcess.h"

namespace {

// A new player's first ten minutes on the shipped remote values, played by the game binary from a
// script: the splash, the daily reward, a look at the settings and the achievements, five levels with a
// pause and a doubled reward, and two visits home. The same run with every ad filled and with none.
std::string FirstTenMinutes(bool fill) {
    std::string doubledReward = "press LevelCompletePanel/Card/RewardButton\n";
    if (fill) doubledReward += "wait until pressable \"OK\" within 40\npress \"OK\"\n";
    const std::string flyFirstPlane =
        "press \"SELECT PLANE\"\n"
        "wait until shown MenuManager.planeSelectionPanel within 15\n"
        "press MenuManager.planesButton[0].planeButton\n"
        "press MenuManager.startGameButton\n"
        "wait until scene MainGame within 20\n";
    return "wait until shown SplashManager.TapButton within 15\n"
           "press SplashManager.TapButton\n"
           "wait until scene Garage within 20\n"
           "wait until shown MenuManager.dailyRewardPanel within 10\n"
           "press DailyReward.claimButton\n"
           "press PopUpManager.CloseButtonDailyReward\n"
           "wait until hidden PopUpManager.popUpPanel within 10\n"
           "press MenuCanvas/MenuPanel/Settings\n"
           "wait until shown MenuManager.settingsPanel within 5\n"
           "press SettingsPanel/Card/BackButton\n"
           "wait until hidden MenuManager.settingsPanel within 10\n"
           "press MenuCanvas/MenuPanel/Acheivement\n"
           "wait until shown MenuManager.acheivementPanel within 5\n"
           "press AcheivementPanel/Backdrop/Card/CloseButton\n"
           "wait until hidden MenuManager.acheivementPanel within 10\n"
           "press \"PLAY\"\n"
           "wait until shown MenuManager.levelSelectionPanel within 15\n"
           "press MenuManager.levels[0].levelButton\n" +
           flyFirstPlane +
           "wait until pressable \"GOT IT\" within 30\n"
           "press \"GOT IT\"\n"
           "press ControlsCanvas/PauseButton\n"
           "wait until pressable \"RESUME\" within 20\n"
           "press \"RESUME\"\n"
           "autopilot\n"
           "wait until pressable LevelCompletePanel/Card/RewardButton within 20\n" +
           doubledReward +
           "wait until pressable \"NEXT\" within 40\n"
           "press \"NEXT\"\n"
           "wait until scene MainGame within 20\n"
           "autopilot\n"
           "wait until pressable \"NEXT\" within 40\n"
           "press \"NEXT\"\n"
           "wait until scene MainGame within 20\n"
           "autopilot\n"
           "wait until pressable LevelCompletePanel/Card/Home within 40\n"
           "press LevelCompletePanel/Card/Home\n"
           "wait until scene Garage within 20\n"
           "wait until pressable \"PLAY\" within 20\n"
           "press \"PLAY\"\n"
           "wait until shown MenuManager.levelSelectionPanel within 15\n"
           "press MenuManager.levels[3].levelButton\n" +  // the panel opens on the newest level's page
           flyFirstPlane +
           "autopilot\n"
           "wait until pressable \"NEXT\" within 40\n"
           "press \"NEXT\"\n"
           "wait until scene MainGame within 20\n"
           "autopilot\n"
           "wait until pressable LevelCompletePanel/Card/Home within 40\n"
           "press LevelCompletePanel/Card/Home\n"
           "wait until scene Garage within 20\n"
           "expect pref LevelLocked 5\n";
}

// What the player sat through, read from the run's log: each cover that came down says how long it
// was up and from when (real time); the sandbox says when an interstitial went on screen.
struct AdBreaks {
    struct Cover {
        double from, seconds;
        bool interstitial;  // an interstitial was shown on it
    };
    std::vector<Cover> adCovers;  // the ads manager's cover and the flight's pause and fail covers

    static AdBreaks Read(const std::string& log) {
        static const std::regex cover(
            R"(cover: (AdsManager/LoadingAdPanel|CoversCanvas/PauseForAd|CoversCanvas/LoadingPanel) was up ([0-9.]+) s from ([0-9.]+) s)");
        AdBreaks breaks;
        bool interstitialOnScreen = false;
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("sandbox ads: interstitial") != std::string::npos &&
                line.find("on screen") != std::string::npos)
                interstitialOnScreen = true;
            std::smatch m;
            if (!std::regex_search(line, m, cover)) continue;
            breaks.adCovers.push_back({std::stod(m[3]), std::stod(m[2]), interstitialOnScreen});
            interstitialOnScreen = false;
        }
        return breaks;
    }
    // Within the first `until` seconds of the run.
    int Interstitials(double until) const {
        int count = 0;
        for (const Cover& c : adCovers)
            count += c.interstitial && c.from < until;
        return count;
    }
    double CoverSeconds(double until) const {
        double total = 0;
        for (const Cover& c : adCovers)
            if (c.from < until) total += c.seconds;
        return total;
    }
};

GameProcess Play(const TempFolder& folder, bool fill) {
    std::ofstream(folder / "script.txt") << FirstTenMinutes(fill);
    return GameProcess::Run(folder, std::string("--headless --ads ") + (fill ? "fill" : "nofill") +
                                        " --scenario '" + (folder / "script.txt") + "'");
}

constexpr double kTenMinutes = 600;

TEST(AdPacing, WithEveryAdFilledANewPlayerSeesAtMostOneInterstitialInTwoMinutesAndNoneEarly) {
    TempFolder folder;
    const GameProcess run = Play(folder, true);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const AdBreaks breaks = AdBreaks::Read(run.err);
    const int interstitials = breaks.Interstitials(kTenMinutes);
    std::cout << "first ten minutes with fill: " << interstitials << " interstitials, "
              << breaks.CoverSeconds(kTenMinutes) << " s on ad covers\n";
    EXPECT_GE(interstitials, 1) << "the level ends still earn";
    EXPECT_LE(interstitials, 5) << run.err;
    double lastEnd = 0;  // the run's start counts as an ad break
    for (const AdBreaks::Cover& c : breaks.adCovers) {
        if (c.interstitial) {
            EXPECT_GE(c.from - lastEnd, 120.0) << "an interstitial at " << c.from << " s";
        }
        if (c.seconds > 0.5) lastEnd = c.from + c.seconds;  // an interstitial or a rewarded video ended
    }
}

TEST(AdPacing, WithNoFillTheAdCoversOfTheFirstTenMinutesAddUpToAFewSeconds) {
    TempFolder folder;
    const GameProcess run = Play(folder, false);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const AdBreaks breaks = AdBreaks::Read(run.err);
    const double seconds = breaks.CoverSeconds(kTenMinutes);
    std::cout << "first ten minutes with no fill: " << seconds << " s on ad covers\n";
    EXPECT_EQ(breaks.Interstitials(kTenMinutes), 0);
    EXPECT_LE(seconds, 10.0) << run.err;
}

}  // namespace
