/*
 * Holds the game's JSON content to three kinds of check: the shipped files against expected
 * counts, amounts and flying distances, deliberately damaged copies against the exact error text,
 * and randomly broken level text against the rule that refusal means a DataError. The geometry
 * test turns each level into legs and measures them against the terrain. The damage cases take a
 * fresh tree from Shipped, change it, write it back to text and send it through the real parser,
 * with ErrorOf turning the exception into a string. Nothing is written to the data folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/data/DataError.h"
#include "content/data/EconomyFile.h"
#include "content/data/EffectsFile.h"
#include "content/data/GameData.h"
#include "content/data/GameTexts.h"
#include "content/data/LevelsFile.h"
#include "content/data/PlanesFile.h"
#include "content/data/PublisherLinksFile.h"
#include "content/data/UiThemeFile.h"
#include "content/data/WorldItemsFile.h"
#include "content/models/Terrain.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Each call reads and parses the file again, so the caller owns a separate tree and may damage it
// without touching the next case.
json Shipped(const std::string& name) {
    return json::parse(GameData::ReadFile(GameData::DefaultFolder(), name));
}

// The error a document gets, or "" when it is accepted.
std::string ErrorOf(const std::function<void()>& parse) {
    // Only DataError is turned into text. Any other exception leaves this function and fails the
    // running test, which is how a parser that lets a JSON library exception through would show
    // up.
    try {
        parse();
    } catch (const DataError& error) {
        return error.what();
    }
    return "";
}

// --- the shipped data

TEST(ContentData, TheShippedFilesLoadWithEveryPlaneTypeAndTwentyFourLevels) {
    GameData data = GameData::Load(GameData::DefaultFolder());
    // A fatal check, because the lines below index planes[0]. The level count further down is
    // fatal for the same reason.
    ASSERT_EQ(data.planes.size(), 12u);
    // The set folds repeated types together, so twelve planes must leave exactly seven distinct
    // entries: a type may have several planes, but none may be without one.
    std::set<planeTypes> types;
    for (const PlaneData& plane : data.planes)
        types.insert(plane.type);
    EXPECT_EQ(types.size(), 7u) << "Racer, PrivateJet, Fighter, Cargo, Helicopter, NightHawk and Normal";
    EXPECT_EQ(data.planes[0].price, 0);
    ASSERT_EQ(data.levels.size(), 24u);
    // Plane 0 costs nothing, so it is the one a new player can fly. The first level must therefore
    // ask either for Normal or for that plane's own type.
    const planeTypes first = data.levels[0].currentType;
    EXPECT_TRUE(first == planeTypes::Normal || first == data.planes[0].type) << "plane 0 flies level 0";
    EXPECT_TRUE(data.levels[1].hasDemoPlane && data.levels[1].demoFlight) << "level 1 is the demo level";
    EXPECT_FALSE(data.publisherLinks.empty());
    for (const LevelData& level : data.levels)
        EXPECT_GT(level.reward, 0) << level.name;
    // The amounts around the levels ship as the game has always paid them.
    EXPECT_EQ(data.economy.achievementRewards,
              (std::vector<int>{1000, 5000, 3000, 10000, 6000, 8000, 2000, 3500, 5000, 7000}));
    EXPECT_EQ(data.economy.dailyRewardTimeFrame, TimeFrame::Hours);
    EXPECT_EQ(data.economy.dailyRewardTime, 24);
    EXPECT_EQ(data.economy.storeVideoCoins, 2000);
}

TEST(ContentData, TheFirstSixLevelsShowEveryKindOfCheckpoint) {
    GameData data = GameData::Load(GameData::DefaultFolder());
    // Each flag stays true once a checkpoint or level has set it, so one example anywhere in the
    // six levels is enough. The levels are not required to show everything singly.
    bool cutscene = false, endingCutscene = false, finalSpeed = false, night = false, day = false;
    std::set<gameplayType> gameplays;
    for (int i = 0; i < 6; ++i) {
        const LevelData& level = data.levels[i];
        (level.currentSkybox == skybox::Night ? night : day) = true;
        for (const CheckPointData& c : level.checkPoints) {
            cutscene = cutscene || c.hasCheckPointCutscene;
            endingCutscene = endingCutscene || c.hasEndngCutscene;
            finalSpeed = finalSpeed || c.hasFinalSpeed;
            if (c.hasCheckpointGameplay) gameplays.insert(c.currentGameplay);
        }
    }
    // The skybox flags are set per level and the others per checkpoint, and all five must have
    // been seen. The separate set of gameplays must hold all three kinds, with repeats counted
    // once.
    EXPECT_TRUE(cutscene && endingCutscene && finalSpeed && night && day);
    EXPECT_EQ(gameplays.size(), 3u) << "a drop, a spray and a capture";
}

// Where the plane really flies from to reach each checkpoint: the spawn point (when it is in the air),
// the second spawn point after a checkpoint cut-scene, else the checkpoint before.
struct Leg {
    // One straight stretch of flight that ends at a checkpoint. A leg that starts on the runway is
    // excused from the clearance check along its line, and a landing leg, taken from
    // hasFinalSpeed, is measured by its own rules.
    glm::vec3 from;
    glm::vec3 to;
    bool fromRunway;
    bool landing;
};

// Returns one leg per checkpoint in the same order, so a leg's index is also its checkpoint's
// index. With checkpoints A, B and C and a cut-scene at B, the legs are spawn to A, A to B, and
// second spawn to C.
std::vector<Leg> Legs(const LevelData& level) {
    std::vector<Leg> legs;
    glm::vec3 from = level.spwanPoint.position;
    // A start lower than 10 m counts as standing on the runway: a spawn height of 3 does, one of
    // 120 is already in the air.
    bool onRunway = from.y < 10.0f;
    for (const CheckPointData& c : level.checkPoints) {
        legs.push_back({from, c.position, onRunway, c.hasFinalSpeed});
        from = c.position;
        onRunway = false;
        if (c.hasCheckPointCutscene) {
            // The dereference leans on the loader, which refuses a level whose checkpoint
            // cut-scene has no SecondSpawnPoint. The height test is repeated because this second
            // start may be on the runway too.
            from = level.SecondSpawnPoint->position;
            onRunway = from.y < 10.0f;
        }
    }
    return legs;
}

// The lowest height above the ground along a straight line, sampled every 5 m.
float LowestClearance(glm::vec3 a, glm::vec3 b, float skipEnd = 0.0f) {
    float length = glm::length(b - a);
    // At least one step keeps the division below valid when both points coincide. The count is
    // rounded down, so the spacing can be slightly over 5 m: 1203 m gives 240 steps of about 5.01
    // m. The loop includes both end points.
    int steps = std::max(1, static_cast<int>(length / 5.0f));
    // A start value above any real clearance. It is returned unchanged when no point is sampled,
    // which happens if the start already lies within skipEnd of the end.
    float lowest = 1e9f;
    for (int i = 0; i <= steps; ++i) {
        glm::vec3 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
        // Leaves out the last skipEnd metres, where a landing has to come down to the ground. With
        // 600 on a 1000 m leg only about the first 400 m count. The default of 0 never stops the
        // loop, since a length is never below zero.
        if (glm::length(p - b) < skipEnd) break;
        lowest = std::min(lowest, p.y - TerrainHeight(p.x, p.z));
    }
    return lowest;
}

TEST(ContentData, EveryCheckpointCanBeReachedInAStraightLineAtASafeHeight) {
    GameData data = GameData::Load(GameData::DefaultFolder());
    for (size_t l = 0; l < data.levels.size(); ++l) {
        const LevelData& level = data.levels[l];
        std::vector<Leg> legs = Legs(level);
        for (size_t i = 0; i < legs.size(); ++i) {
            const Leg& leg = legs[i];
            // Added to every failure message in this scope, since the bare numbers of a failed
            // check would not tell which level or checkpoint to edit.
            SCOPED_TRACE("level " + std::to_string(l) + " checkpoint " + std::to_string(i));
            float distance = glm::length(leg.to - leg.from);
            EXPECT_GE(distance, 500.0f);
            EXPECT_LE(distance, 1600.0f);
            // Taking the larger of the two absolute coordinates bounds a square, not a circle:
            // (2300, 2300) passes although it is over 3200 m from the centre.
            EXPECT_LT(std::max(std::abs(leg.to.x), std::abs(leg.to.z)), 2400.0f)
                << "well inside the mountains";
            // A landing ends on the ground, so the minimum heights for ordinary checkpoints cannot
            // apply to it. It gets a lower clearance, checked only until 600 m before the end, and
            // the continue skips the rest.
            if (leg.landing) {
                // The glide onto the runway stays above the ground until the runway itself.
                EXPECT_GT(LowestClearance(leg.from, leg.to, 600.0f), 15.0f);
                // The airfield lies at height zero, so ground within 1 m of zero under the last
                // checkpoint is taken as the sign that the plane comes down there.
                EXPECT_LT(std::abs(TerrainHeight(leg.to.x, leg.to.z)), 1.0f) << "lands on the airfield";
                continue;
            }
            EXPECT_GE(leg.to.y, 80.0f);
            EXPECT_LE(leg.to.y, 400.0f);
            // A take-off leg begins at ground level and could never keep 40 m along its whole
            // line, so only its end point is checked.
            if (!leg.fromRunway) {
                EXPECT_GE(LowestClearance(leg.from, leg.to), 40.0f);
            }
            // Height above the ground, where the two checks before it use absolute height. A
            // checkpoint at 120 m over a 70 m hill is inside 80 to 400 but clears the ground by
            // only 50 m, so it fails here.
            EXPECT_GE(leg.to.y - TerrainHeight(leg.to.x, leg.to.z), 60.0f);
        }
    }
}

TEST(ContentData, DropsLandOnTheDropZoneAndFiresSitOnTheGround) {
    GameData data = GameData::Load(GameData::DefaultFolder());
    for (const LevelData& level : data.levels) {
        for (const CheckPointData& c : level.checkPoints) {
            if (!c.hasCheckpointGameplay || c.currentGameplay != gameplayType::dropGameplay) continue;
            // Both positions are dereferenced without a test, so a checkpoint with a drop gameplay
            // must come with its own gameplay position and its level with a drop zone.
            glm::vec3 zone = *level.missionObjects.dropZone;
            glm::vec3 over = c.checkpointGameplayPos->position;
            // Only the horizontal offset counts, because the drop starts high above the zone. A
            // zone at x 100, z 200 and a drop at x 130, z 240 are 30 and 40 apart, so 50 m, which
            // is within the limit.
            EXPECT_LT(glm::length(glm::vec2(over.x - zone.x, over.z - zone.z)), 60.0f) << level.name;
        }
        // The ground under each fire must be strictly higher than the water level, so a fire
        // placed over a lake or exactly at the shore line fails.
        for (const LevelData::Fire& fire : level.missionObjects.fires)
            EXPECT_GT(TerrainHeight(fire.position.x, fire.position.z), WorldTerrain().WaterLevel())
                << level.name;
    }
}

// --- bad data: each broken document gets exactly this error

struct Broken {
    // One table row: file names the shipped document and also selects the parser, damage edits the
    // parsed tree in place, and error is the complete message expected. It is a std::string
    // because one row builds its text by joining pieces.
    const char* file;
    std::function<void(json&)> damage;
    std::string error;
};

std::string ParseDamaged(const Broken& c) {
    const std::string file = c.file;
    // Read outside ErrorOf on purpose of order: a shipped file that cannot be loaded fails the
    // test directly and is not mistaken for the error the case expects.
    json doc = Shipped(file);
    c.damage(doc);
    // The parser is given text, as it would be from the disk, so the whole reading path is
    // exercised. Numbers are rewritten by the JSON library on the way: a double set to 1e12 is
    // written as 1000000000000.0, and the expected messages quote that form.
    const std::string text = doc.dump(2);
    return ErrorOf([&] {
        if (file == LevelsFile::kName) {
            // Level checks reach into two other files: a message must name a known text and a
            // level's plane type must fit the planes. Both are loaded undamaged here, so an error
            // can only come from the damaged level document.
            GameTexts texts =
                GameTexts::Parse(GameData::ReadFile(GameData::DefaultFolder(), GameTexts::kName));
            std::vector<PlaneData> planes =
                PlanesFile::Parse(GameData::ReadFile(GameData::DefaultFolder(), PlanesFile::kName));
            LevelsFile::Parse(text, &texts, &planes);
        } else if (file == PlanesFile::kName) {
            PlanesFile::Parse(text);
        } else if (file == GameTexts::kName) {
            GameTexts::Parse(text);
        } else if (file == EffectsFile::kName) {
            EffectsFile::Parse(text);
        } else if (file == UiThemeFile::kName) {
            UiThemeFile::Parse(text);
        } else if (file == EconomyFile::kName) {
            EconomyFile::Parse(text);
        } else if (file == WorldItemsFile::kName) {
            WorldItemsFile::Parse(text);
        } else {
            // Takes every name not matched above. A new content file needs its own branch, or its
            // cases would be parsed as publisher links and report unrelated errors.
            PublisherLinksFile::Parse(text);
        }
    });
}

TEST(ContentData, BrokenDocumentsAreRefusedWithThePathAndWhatWasExpected) {
    // The json& return type matters: without it the lambda would return a copy and the damage
    // would be lost. The level and index must exist in the shipped file, as indexing past the end
    // of a JSON array adds null entries.
    auto cp = [](json& d, int level, int index) -> json& { return d["levels"][level]["checkPoints"][index]; };
    // The cases build on the shipped values, such as level 6 having coins and level 9 having enemy
    // jets. Changing those levels can mean choosing another index here. Each case should break one
    // rule, since a parse ends at the first error thrown.
    const std::vector<Broken> cases = {
        {"levels.json",
         [&](json& d) {
             // The braces become a JSON array of two numbers, so the type is right and only the
             // length is wrong.
             cp(d, 3, 2)["position"] = {1, 2};
         },
         "levels.json: levels[3].checkPoints[2].position: expected an array of 3 numbers, got [1,2]"},
        {"levels.json", [&](json& d) { cp(d, 3, 2).erase("position"); },
         "levels.json: levels[3].checkPoints[2].position: missing, expected an array of 3 numbers"},
        {"levels.json",
         [&](json& d) {
             // The length is right and one element has the wrong type. The message points at the
             // position as a whole and quotes all three values.
             cp(d, 0, 1)["position"] = {0, 100, "far"};
         },
         "levels.json: levels[0].checkPoints[1].position: expected an array of 3 numbers, got "
         "[0,100,\"far\"]"},
        {"levels.json",
         [&](json& d) {
             // The misspelt key is added beside the correct one. The position itself stays valid,
             // so only the check for unknown keys can refuse the document.
             cp(d, 0, 0)["possition"] = {0, 0, 0};
         },
         "levels.json: levels[0].checkPoints[0].possition: unknown key \"possition\""},
        {"levels.json", [](json& d) { d["levels"].erase(23); },
         "levels.json: levels: expected an array of 24 entries, got an array of 23"},
        {"levels.json", [](json& d) { d["levels"][2]["currentSkybox"] = "Dusk"; },
         "levels.json: levels[2].currentSkybox: expected one of \"Day\", \"Night\", got \"Dusk\""},
        {"levels.json", [](json& d) { d["levels"][0]["reward"] = -5; },
         "levels.json: levels[0].reward: expected a whole number from 0 to 1000000, got -5"},
        {"levels.json", [](json& d) { d["levels"][0]["reward"] = 12.5; },
         "levels.json: levels[0].reward: expected a whole number from 0 to 1000000, got 12.5"},
        {"levels.json", [](json& d) { d["levels"][6].erase("reward"); },
         "levels.json: levels[6].reward: missing, expected a whole number from 0 to 1000000"},
        {"levels.json", [](json& d) { d["levels"][2].erase("spwanPoint"); },
         "levels.json: levels[2].spwanPoint: missing, expected an object"},
        {"levels.json", [](json& d) { d["levels"][9].erase("currentType"); },
         "levels.json: levels[9].currentType: missing, expected one of \"Racer\", \"PrivateJet\", "
         "\"Fighter\", \"Cargo\", \"Helicopter\", \"NightHawk\", \"Normal\""},
        {"levels.json", [](json& d) { d["levels"][4].erase("checkPoints"); },
         "levels.json: levels[4].checkPoints: missing, expected an array of 1 to 40 entries"},
        {"levels.json", [](json& d) { d["levels"][0]["message"] = "level0.nope"; },
         "levels.json: levels[0].message: no text \"level0.nope\" in texts.json"},
        {"levels.json", [](json& d) { d["levels"][0]["currentType"] = "Helicopter"; },
         "levels.json: levels[0].currentType: the first plane (a Racer) must be able to fly the first level"},
        {"levels.json", [](json& d) { d["levels"][7]["currentType"] = "Blimp"; },
         "levels.json: levels[7].currentType: expected one of \"Racer\", \"PrivateJet\", \"Fighter\", "
         "\"Cargo\", "
         "\"Helicopter\", \"NightHawk\", \"Normal\", got \"Blimp\""},
        {"levels.json", [&](json& d) { cp(d, 0, 1)["hasFinalSpeed"] = true; },
         "levels.json: levels[0].checkPoints[1].hasFinalSpeed: only the last checkpoint can end the level "
         "with a "
         "slow pass"},
        {"levels.json", [&](json& d) { cp(d, 0, 0)["isLast"] = true; },
         "levels.json: levels[0].checkPoints[0].isLast: only the checkpoint that ends the level can be the "
         "last one (a chain that leads to a mission has none)"},
        // Missions the game would not carry out as asked.
        {"levels.json",
         [](json& d) {
             // A brace pair that begins with a string becomes an object member, so this adds a
             // filler with a position. The error is still placed at coins: the filler is accepted
             // as the level's mission and the coins are then the second one.
             d["levels"][6]["missionObjects"]["fuelFiller"] = {{"position", {0, 300, 0}}};
         },
         "levels.json: levels[6].missionObjects.coins: a level ends through one mission, and this one "
         "already has fuelFiller"},
        {"levels.json",
         [](json& d) {
             auto& coins = d["levels"][6]["missionObjects"]["coins"];
             // Five coins still satisfy the limit of 1 to 64, so the refusal has to come from
             // comparing the list with the coin that ends the level.
             coins.erase(coins.begin() + 5, coins.end());
         },
         "levels.json: levels[6].missionObjects.coins: the level ends at coin 12, it has only 5"},
        // Lists longer than any level could play.
        {"levels.json",
         [](json& d) {
             auto& chain = d["levels"][0]["checkPoints"];
             // The loop ends at 41 entries, the smallest length over the limit. Copies go in at
             // the front so that the checkpoint ending the level remains the last.
             while (chain.size() <= 40)
                 chain.insert(chain.begin(), chain[0]);
         },
         "levels.json: levels[0].checkPoints: expected an array of 1 to 40 entries, got an array of 41"},
        {"levels.json",
         [](json& d) {
             auto& coins = d["levels"][6]["missionObjects"]["coins"];
             // Stops at 65, one more than allowed, which pins the limit itself: a parser that let
             // 65 through would fail here.
             while (coins.size() <= 64)
                 coins.push_back(coins[0]);
         },
         "levels.json: levels[6].missionObjects.coins: expected an array of 1 to 64 entries, got an array of "
         "65"},
        {"levels.json",
         [](json& d) {
             auto& fires = d["levels"][3]["missionObjects"]["fires"];
             // As with the coins, the list grows to 17, just one past the limit of 16.
             while (fires.size() <= 16)
                 fires.push_back(fires[0]);
         },
         "levels.json: levels[3].missionObjects.fires: expected an array of 1 to 16 entries, got an array of "
         "17"},
        {"levels.json",
         [](json& d) {
             auto& tour = d["levels"][2]["startingCutscene"];
             // Far over the limit of 16. The message gives the number of entries and not the
             // entries themselves, so it stays short however long the list is.
             while (tour.size() < 3000)
                 tour.push_back(tour[0]);
         },
         "levels.json: levels[2].startingCutscene: expected an array of 1 to 16 entries, got an array of "
         "3000"},
        {"levels.json", [](json& d) { d["levels"][9]["missionObjects"].erase("enemyJets"); },
         "levels.json: levels[9].hasHomingMissile: the missile launcher needs missionObjects.enemyJets to "
         "shoot at"},
        {"levels.json", [](json& d) { d["levels"][9].erase("hasHomingMissile"); },
         "levels.json: levels[9].hasHomingMissile: enemy jets are shot down with the launcher: set "
         "hasHomingMissile"},
        {"levels.json", [](json& d) { d["levels"][8]["planeAltitudemeasure"] = true; },
         "levels.json: levels[8].planeAltitudemeasure: the altitude ceiling and the distance missions share "
         "one countdown: leave the ceiling out"},
        {"levels.json", [&](json& d) { cp(d, 0, 4)["hasEngineExplosion"] = true; },
         "levels.json: levels[0].checkPoints[4].hasEngineExplosion: the engine explosion goes off at a plain "
         "pass, not at a last checkpoint, a cut-scene or a gameplay"},
        {"levels.json", [](json& d) { d["levels"][7].erase("hasSlider"); },
         "levels.json: levels[7].hasSlider: the fuel gauge is the level's bar: a refuelling needs hasSlider"},
        {"levels.json", [&](json& d) { cp(d, 7, 2)["isLast"] = true; },
         "levels.json: levels[7].checkPoints[2].isLast: only the checkpoint that ends the level can be the "
         "last one (a chain that leads to a mission has none)"},
        {"levels.json",
         [](json& d) {
             // Only the middle number, the height, is out of range. This message prints it with
             // six decimals, where most others quote the value as JSON.
             d["levels"][17]["missionObjects"]["enemyJets"][1]["center"] = {0, 20, 0};
         },
         "levels.json: levels[17].missionObjects.enemyJets[1].center: expected a height from 80 to 600 m, "
         "got "
         "20.000000"},
        {"levels.json", [](json& d) { d["levels"][3]["missionObjects"].erase("fires"); },
         "levels.json: levels[3].checkPoints[2].currentGameplay: a spray needs the level's "
         "missionObjects.fires"},
        {"levels.json", [&](json& d) { cp(d, 2, 2)["currentGameplay"] = "bombing"; },
         "levels.json: levels[2].checkPoints[2].currentGameplay: expected one of \"dropGameplay\", "
         "\"spray\", "
         "\"capture\", got \"bombing\""},
        {"levels.json", [](json& d) { d["levels"][5].erase("SecondSpawnPoint"); },
         "levels.json: levels[5].SecondSpawnPoint: missing, checkPoints[3] plays a cut-scene that puts the "
         "plane "
         "there"},
        {"levels.json", [](json& d) { d["levels"][4]["missionObjects"]["captureTarget"]["model"] = "Ufo"; },
         "levels.json: levels[4].missionObjects.captureTarget.model: expected a model, one of \"EnemyJet\", "
         "\"Missile\", \"Terrain\", \"Water\", \"Runway\", \"ControlTower\", \"Hangar\", \"PlaneStand\", "
         "\"HangarApron\", \"HangarLamp\", \"Airfield\", "
         "\"City\", "
         "\"Fire\", \"CheckpointRing\", \"Coin\", \"CargoBox\", \"Parachute\", \"FuelTruck\", \"PineTree\", "
         "\"RoundTree\", \"Forest\", \"Cloud\", \"Cloud2\", \"Cloud3\", \"CloudField\", got \"Ufo\""},
        {"levels.json", [](json& d) { d["levels"][3]["demoFlight"] = d["levels"][1]["demoFlight"]; },
         "levels.json: levels[3].hasDemoPlane: a level with a demo flight needs the demo plane"},
        {"levels.json", [](json& d) { d["levels"][7]["tutorial"] = "controls"; },
         "levels.json: levels[7].hasTutorial: missing or false, but the level names a tutorial (set it to "
         "true or drop tutorial)"},
        {"levels.json", [](json& d) { d["levels"][7]["hasTutorial"] = true; },
         "levels.json: levels[7].tutorial: missing, expected one of \"takeOff\", \"controls\""},
        {"levels.json",
         [](json& d) {
             // Both keys are needed to reach the check on the name: a tutorial without the flag is
             // refused earlier by its own rule, as an earlier case shows.
             d["levels"][7]["hasTutorial"] = true;
             d["levels"][7]["tutorial"] = "flying";
         },
         "levels.json: levels[7].tutorial: expected one of \"takeOff\", \"controls\", got \"flying\""},
        {"levels.json",
         [](json& d) {
             d["levels"][8]["hasInitialCutscene"] = false;
             // The tour is well formed, so the contradiction with the flag is the fault.
             // json::array keeps the single stop wrapped in a list; braces around the two pairs
             // alone would make an object.
             d["levels"][8]["startingCutscene"] =
                 json::array({{{"position", {0, 50, 0}}, {"lookAt", {0, 0, 100}}}});
         },
         "levels.json: levels[8].hasInitialCutscene: missing or false, but the level has startingCutscene "
         "(set "
         "it to true or drop the tour)"},
        {"levels.json",
         [](json& d) {
             d["levels"][8]["hasInitialCutscene"] = true;
             // The opposite contradiction: the flag promises a tour but the list has no stops, and
             // the lower limit of one entry refuses it.
             d["levels"][8]["startingCutscene"] = json::array();
         },
         "levels.json: levels[8].startingCutscene: expected an array of 1 to 16 entries, got []"},
        {"levels.json",
         [](json& d) {
             // The flag is set so that the mismatch between flag and tour cannot be reported
             // first. What remains is a stop that asks both to move and to be turned by finger.
             d["levels"][8]["hasInitialCutscene"] = true;
             d["levels"][8]["startingCutscene"] = json::array({{{"position", {0, 50, 0}},
                                                                {"lookAt", {0, 0, 100}},
                                                                {"moveTo", {0, 60, 0}},
                                                                {"moveSeconds", 2},
                                                                {"fingerTurn", true}}});
         },
         "levels.json: levels[8].startingCutscene[0].moveTo: a finger-turned camera stays where it stands "
         "(drop moveTo or fingerTurn)"},
        {"levels.json", [](json& d) { d["levels"][4]["captureCamera"]["fingerTurn"] = true; },
         "levels.json: levels[4].captureCamera.fingerTurn: unknown key \"fingerTurn\""},
        {"levels.json",
         [](json& d) {
             // Three proper numbers, but 9000 lies outside the range of -3000 to 3000. The message
             // quotes the whole array, so the reader has to find the offending coordinate.
             d["levels"][0]["spwanPoint"]["position"] = {0, 3, 9000};
         },
         "levels.json: levels[0].spwanPoint.position: expected an array of 3 numbers from -3000 to 3000, got "
         "[0,3,9000]"},
        {"planes.json", [](json& d) { d["planes"][0]["price"] = 100; },
         "planes.json: planes[0].price: the first plane is owned from the start, so it costs 0"},
        {"planes.json", [](json& d) { d["planes"][3].erase("price"); },
         "planes.json: planes[3].price: missing, expected a whole number from 0 to 10000000"},
        {"planes.json", [](json& d) { d["planes"][2]["flight"]["stallSpeed"] = "fast"; },
         "planes.json: planes[2].flight.stallSpeed: expected a number from 0 to 80, got \"fast\""},
        {"planes.json", [](json& d) { d["planes"][1]["flight"].erase("maximumEnginePower"); },
         "planes.json: planes[1].flight.maximumEnginePower: missing, expected a number from 0.5 to 60"},
        {"planes.json", [](json& d) { d["planes"][1]["flight"]["maxSpeeed"] = 90; },
         "planes.json: planes[1].flight.maxSpeeed: unknown key \"maxSpeeed\""},
        {"planes.json", [](json& d) { d["planes"][0]["look"]["colors"]["primary"] = "red"; },
         "planes.json: planes[0].look.colors.primary: expected a colour written \"#RRGGBB\" or "
         "\"#RRGGBBAA\", got "
         "\"red\""},
        {"planes.json", [](json& d) { d["planes"][3]["look"]["model"] = "Blimp"; },
         "planes.json: planes[3].look.model: expected a plane model, one of \"Racer\", \"Trainer\", "
         "\"PrivateJet\", "
         "\"Fighter\", \"Cargo\", \"Helicopter\", \"NightHawk\", got \"Blimp\""},
        {"planes.json", [](json& d) { d["planes"][4]["stats"]["power"] = 140; },
         "planes.json: planes[4].stats.power: expected a whole number from 0 to 100, got 140"},
        {"planes.json", [](json& d) { d["planes"] = json::array(); },
         "planes.json: planes: expected an array of at least 1 entry, got []"},
        {"texts.json", [](json& d) { d["texts"]["hud.speed"] = 5; },
         "texts.json: texts.hud.speed: expected a text, got 5"},
        {"effects.json",
         [](json& d) {
             // A colour here needs four components and gets two; both are valid numbers, so only
             // the count can be refused.
             d["particles"]["fireFlames"]["startColor"] = {1.0, 0.5};
         },
         "effects.json: particles.fireFlames.startColor: expected an array of 4 entries, got [1.0,0.5]"},
        {"effects.json", [](json& d) { d["particles"]["endingSparkles"]["shape"] = "cube"; },
         "effects.json: particles.endingSparkles.shape: expected one of \"cone\", \"sphere\", got \"cube\""},
        {"effects.json", [](json& d) { d["particles"]["waterSpray"]["emisionRate"] = 10; },
         "effects.json: particles.waterSpray.emisionRate: unknown key \"emisionRate\""},
        {"effects.json",
         [](json& d) {
             // Each number is acceptable alone, but a vector of length zero points nowhere, so the
             // three have to be judged together.
             d["particles"]["waterSpray"]["axis"] = {0, 0, 0};
         },
         "effects.json: particles.waterSpray.axis: expected a direction, got [0,0,0]"},
        {"effects.json", [](json& d) { d["particles"].erase("waterSpray"); },
         "effects.json: particles.waterSpray: missing: the game needs this effect"},
        {"effects.json", [](json& d) { d["trails"]["smokeTrail"]["time"] = 0; },
         "effects.json: trails.smokeTrail.time: expected a number from 0.01 to 10000, got 0"},
        {"effects.json", [](json& d) { d["particles"].erase("jetFlame"); },
         "effects.json: particles.jetFlame: missing: the game needs this effect"},
        {"effects.json", [](json& d) { d["particles"].erase("explosionFlash"); },
         "effects.json: particles.explosionFlash: missing: the game needs this effect"},
        {"effects.json", [](json& d) { d["trails"].erase("missileTrail"); },
         "effects.json: trails.missileTrail: missing: the game needs this trail"},
        {"world_items.json", [](json& d) { d["runwayTrees"][3].erase("model"); },
         "world_items.json: runwayTrees[3].model: missing, expected a text"},
        {"world_items.json", [](json& d) { d["lowClouds"][1]["position"][1] = 9000; },
         "world_items.json: lowClouds[1].position: expected an array of 3 numbers from -3000 to 3000, got "
         "[-540,9000,-300]"},
        {"world_items.json", [](json& d) { d.erase("lowClouds"); },
         "world_items.json: lowClouds: missing, expected an array of 1 to 200 entries"},
        {"ui_theme.json", [](json& d) { d["colours"]["action"][0] = 255; },
         "ui_theme.json: colours.action[0]: expected a number from 0 to 1, got 255"},
        {"ui_theme.json", [](json& d) { d["sizes"].erase("bodySize"); },
         "ui_theme.json: sizes.bodySize: missing, expected a number from 1 to 400"},
        {"economy.json", [](json& d) { d["achievementRewards"].erase(9); },
         "economy.json: achievementRewards: expected an array of 10 entries, got an array of 9"},
        {"economy.json", [](json& d) { d["achievementRewards"][3] = -1000; },
         "economy.json: achievementRewards[3]: expected a whole number from 0 to 1000000, got -1000"},
        {"economy.json", [](json& d) { d["dailyReward"]["timeFrame"] = "Days"; },
         "economy.json: dailyReward.timeFrame: expected one of \"Hours\", \"Minutes\", \"Seconds\", got "
         "\"Days\""},
        {"economy.json", [](json& d) { d["dailyReward"]["time"] = 1e12; },
         "economy.json: dailyReward.time: expected a whole number from 0 to 8784, got 1000000000000.0"},
        {"economy.json", [](json& d) { d.erase("storeVideoCoins"); },
         "economy.json: storeVideoCoins: missing, expected a whole number from 0 to 1000000"},
        {"economy.json", [](json& d) { d["storeVideoCoin"] = 2000; },
         "economy.json: storeVideoCoin: unknown key \"storeVideoCoin\""},
        {"ui_theme.json", [](json& d) { d["planeIcons"]["Helicopter"] = "helicoptr"; },
         "ui_theme.json: planeIcons.Helicopter: no sprite named \"helicoptr\""},
        {"ui_theme.json", [](json& d) { d["planeIcons"].erase("Cargo"); },
         "ui_theme.json: planeIcons.Cargo: missing, expected a text"},
        {"publisher_links.json",
         [](json& d) { d["publishers"]["hangar24"]["moreGames"] = "http://example.com"; },
         "publisher_links.json: publishers.hangar24.moreGames: expected an https:// link, got "
         "\"http://example.com\""},
        {"publisher_links.json",
         [](json& d) { d["publishers"]["hangar24"]["moreGames"] = "http://" + std::string(300, 'a'); },
         "publisher_links.json: publishers.hangar24.moreGames: expected an https:// link, got \"http://" +
             std::string(33, 'a') + "...\""},
    };
    for (const Broken& c : cases)
        EXPECT_EQ(ParseDamaged(c), c.error);
}

TEST(ContentData, ALevelTypeNoPlaneCanFlyIsRefused) {
    json planes = Shipped(PlanesFile::kName);
    auto& list = planes["planes"];
    // remove_if moves the planes to keep to the front and erase drops the tail, so all Cargo
    // planes go, however many there are.
    list.erase(std::remove_if(list.begin(), list.end(), [](const json& p) { return p["type"] == "Cargo"; }),
               list.end());
    // The reduced plane list is valid on its own and must parse. The fault exists only between the
    // two files and appears when the levels are read against it.
    std::vector<PlaneData> withoutCargo = PlanesFile::Parse(planes.dump());
    std::string levels = GameData::ReadFile(GameData::DefaultFolder(), LevelsFile::kName);
    // Null is passed for the texts, so this parse is given only the planes to compare the levels
    // with.
    EXPECT_EQ(ErrorOf([&] { LevelsFile::Parse(levels, nullptr, &withoutCargo); }),
              "levels.json: levels[11].currentType: no plane in planes.json is a Cargo");
}

TEST(ContentData, TextThatIsNotJsonNamesTheLineAndColumn) {
    // rfind with position 0 tests whether the message starts with this prefix, leaving the JSON
    // library's own wording after it open. The third line of the text is four spaces and then a
    // stray closing brace, hence column 5.
    EXPECT_EQ(ErrorOf([] {
                  LevelsFile::Parse("{\n  \"levels\": [\n    }\n");
              }).rfind("levels.json: not valid JSON: line 3, column 5: ", 0),
              0u);
    EXPECT_EQ(ErrorOf([] { PlanesFile::Parse(""); }).rfind("planes.json: not valid JSON: ", 0), 0u);
    // This text is valid JSON, so it passes the syntax stage and is refused for its top-level
    // type. With no key to name, the message has no path after the file name.
    EXPECT_EQ(ErrorOf([] { GameTexts::Parse("[1, 2]"); }), "texts.json: expected an object, got [1,2]");
}

TEST(ContentData, AFolderWithoutTheDataIsRefusedNamingTheFile) {
    // The process id keeps test runs going on at the same time from sharing, and removing, the
    // same folder.
    fs::path empty = fs::temp_directory_path() / ("hangar24_no_content_data_" + std::to_string(getpid()));
    fs::create_directories(empty);
    std::string error = ErrorOf([&] { GameData::Load(empty); });
    // With every file absent, the one named is the first that loading asks for, so this also
    // depends on texts.json being read before the others.
    EXPECT_EQ(error.rfind("texts.json: can't be read from ", 0), 0u) << error;
    fs::remove_all(empty);
}

// Random damage to the level file: every variant is either read or refused with a DataError, never a
// crash or another exception.
TEST(ContentData, DamagedLevelFilesAreReadOrRefusedButNeverCrash) {
    const std::string original = GameData::ReadFile(GameData::DefaultFolder(), LevelsFile::kName);
    // The fixed seed repeats the same damage for the same level file and build, so a failing round
    // can be reproduced.
    std::mt19937 random(24);
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        std::string text = original;
        int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            // The remainder needs a text that is not empty. The check at the end of each edit
            // guarantees that for the next one.
            size_t at = random() % text.size();
            switch (random() % 7) {
                case 0:
                    text[at] = static_cast<char>(random() % 128);
                    break;
                case 1:
                    // Removes 1 to 16 characters; near the end of the text erase simply takes what
                    // is left.
                    text.erase(at, 1 + random() % 16);
                    break;
                case 2:
                    // The literal has 11 characters, so the index never reaches its terminating
                    // zero. They are the marks JSON is built from and pieces of numbers, which
                    // damage the structure more often than random letters would.
                    text.insert(at, 1, "{}[],:\"0-e."[random() % 11]);
                    break;
                case 3:  // past the depth limit
                    // Adds 60 to 259 copies of one opening bracket, none of them closed.
                    text.insert(at, std::string(60 + random() % 200, "[{"[random() % 2]));
                    break;
                case 4:  // past what a double holds
                    text.insert(at, random() % 2 ? "1e400" : "-9e99999");
                    break;
                case 5:  // a key given twice, when this lands just inside an object
                    // The trailing comma lets the object's own first key follow, so the syntax can
                    // stay valid and the repeated key is what the parser has to deal with.
                    text.insert(at, "\"reward\":1,\"reward\":2,");
                    break;
                default:
                    // Cuts the text off, as in a file that was only partly written. A cut at
                    // position 0 leaves nothing.
                    text.resize(at);
                    break;
            }
            // An unclosed brace stands in for an empty text, so later edits have something to work
            // on and the result is still not valid JSON by itself.
            if (text.empty()) text = "{";
        }
        try {
            // Without texts or planes the level text is parsed alone. Returning normally is a
            // valid outcome too, since an edit may change only a digit or a letter inside a text.
            LevelsFile::Parse(text);
        } catch (const DataError& error) {
            ++refused;
            // The longest fixed texts list every model name; what comes from the file is cut short.
            EXPECT_LT(std::string(error.what()).size(), 500u) << error.what();
        }
    }
    // Requires at least 201 of the 300 rounds to be refused. Without it the test would also pass
    // if the parser accepted everything or the edits did no harm.
    EXPECT_GT(refused, 200);
}

}  // namespace
