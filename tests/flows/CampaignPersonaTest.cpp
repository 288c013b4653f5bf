#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/data/GameData.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// What a designer asks of the economy for one kind of player, checked on one seeded run of the shipped
// game with the sandbox ads on.
struct Persona {
    const char* name;
    int fewestFlights;
    int mostFlights;
    bool watchesVideos;
};

void PrintTo(const Persona& persona, std::ostream* os) {
    *os << persona.name;
}

struct CampaignRun {
    int exitCode = -1;
    std::vector<json> flights;
    json summary;
};

CampaignRun PlayCampaign(const std::string& persona) {
    const std::string tag = persona + "_" + std::to_string(getpid());
    const fs::path prefs = fs::temp_directory_path() / ("hangar24_persona_prefs_" + tag + ".sqlite");
    const fs::path out = fs::temp_directory_path() / ("hangar24_persona_out_" + tag + ".txt");
    fs::remove(prefs);
    const std::string command =
        std::string("'") + H24_HANGAR24_EXE + "' --headless --autopilot --campaign --persona " + persona +
        " --fps 30 --seed 7 --prefs '" + prefs.string() + "' >'" + out.string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    CampaignRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || !json::accept(line)) continue;
        json parsed = json::parse(line);
        (parsed.contains("summary") ? run.summary : run.flights.emplace_back()) = std::move(parsed);
    }
    fs::remove(prefs);
    fs::remove(out);
    fs::remove(fs::path(prefs.string() + ".lock"));
    return run;
}

// The dearest plane a level asks for: of each kind of plane the levels need, the cheapest one is the one
// a player buys.
int DearestNeededPlane(const GameData& data) {
    int dearest = -1;
    for (const LevelData& level : data.levels) {
        int cheapest = -1;
        for (int i = 0; i < static_cast<int>(data.planes.size()); ++i) {
            const planeTypes type = data.planes[i].type;
            const bool fits = level.currentType == planeTypes::Normal ? type != planeTypes::Helicopter
                                                                      : type == level.currentType;
            if (fits && (cheapest < 0 || data.planes[i].price < data.planes[cheapest].price)) cheapest = i;
        }
        if (cheapest >= 0 && (dearest < 0 || data.planes[cheapest].price > data.planes[dearest].price))
            dearest = cheapest;
    }
    return dearest;
}

class CampaignPersona : public testing::TestWithParam<Persona> {};

TEST_P(CampaignPersona, TheEconomyKeepsCoinsWorthPlayingFor) {
    const Persona& persona = GetParam();
    const GameData data = GameData::Load(GameData::DefaultFolder());
    const CampaignRun run = PlayCampaign(persona.name);
    ASSERT_FALSE(run.flights.empty());
    ASSERT_EQ(run.exitCode, 0) << run.summary.dump();  // never stuck: 1 names what was in the way
    EXPECT_EQ(run.summary.value("persona", ""), persona.name);
    EXPECT_EQ(run.summary.value("levels_complete", 0), 24);

    const int flights = static_cast<int>(run.flights.size());
    EXPECT_GE(flights, persona.fewestFlights);
    EXPECT_LE(flights, persona.mostFlights);

    const int dearest = DearestNeededPlane(data);
    int previousLevels = 0, previousVideos = 0;
    for (const json& flight : run.flights) {
        const json& coins = flight["coins"];
        // Every coin is booked to where it came from.
        EXPECT_EQ(coins["levels"].get<int>() + coins["daily"].get<int>() + coins["achievements"].get<int>() +
                      coins["videos"].get<int>() - coins["spent"].get<int>(),
                  flight["cash"].get<int>())
            << flight.dump();
        // Coins never pile up past what the planes still to buy cost: the balance crosses that line only
        // on the flight that pays for the next plane, which is bought at the next visit of the hangar.
        const int paidByThisFlight =
            coins["levels"].get<int>() - previousLevels + coins["videos"].get<int>() - previousVideos;
        previousLevels = coins["levels"].get<int>();
        previousVideos = coins["videos"].get<int>();
        if (flight["levels_done"].get<int>() > 3 && flight["needs"].get<int>() > 0) {
            EXPECT_LE(flight["cash"].get<int>() - paidByThisFlight, flight["needs"].get<int>())
                << flight.dump();
        }
        // The dearest plane a level needs is a late goal: not bought before level 15.
        if (flight["bought"] == dearest) {
            EXPECT_GE(flight["level"].get<int>(), 14) << flight.dump();
        }
        // A plane is always there to fly: owned, or on a watched trial.
        if (!persona.watchesVideos) {
            EXPECT_FALSE(flight.contains("trial")) << flight.dump();
        }
    }

    int videos = 0;
    for (const auto& [kind, seen] : run.summary["videos"].items())
        videos += seen.get<int>();
    if (!persona.watchesVideos) {
        EXPECT_EQ(videos, 0) << run.summary.dump();
        EXPECT_GT(std::count_if(run.flights.begin(), run.flights.end(),
                                [](const json& f) { return f.value("replay", false); }),
                  0)
            << "some levels are flown again for coins";
    } else {
        // Three videos in ten flights at least. The level end offers the doubled reward after every
        // completed flight, so a player who always takes it sees close to one a flight from that alone;
        // the coin store and the trials keep within the eight in ten asked of the rest.
        const int doubled = run.summary["videos"].value("2xReward", 0);
        EXPECT_GE(videos * 10, 3 * flights) << run.summary.dump();
        EXPECT_LE(doubled, flights);
        EXPECT_LE((videos - doubled) * 10, 8 * flights) << run.summary.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignPersona,
                         testing::Values(Persona{"thrifty", 30, 45, false}, Persona{"watcher", 24, 32, true}),
                         [](const testing::TestParamInfo<Persona>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
