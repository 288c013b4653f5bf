/*
 * Tests of how a level begins its flight, with or without an opening cut-scene, and of how it ends
 * once enough coins are collected. Changes to a level go into the function passed to Build, so
 * that they are in place before the level starts. Most tests then let the time run past the
 * one-second start delay and look at what is shown or enabled. The tests for missing references
 * call StartGame themselves and compare the crash log line by line.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/game/FlightSceneFixture.h"

namespace {

// Adds two readers to the flight scene, one for the crash log and one for the check points of a
// level.
class LevelManagerTest : public FlightSceneFixture {
protected:
    // Keeps the lines of the crash log channel in the order they were written. Other log output is
    // dropped, so it cannot disturb an exact comparison.
    std::vector<std::string> CrashLog(const LogCapture& log) const {
        std::vector<std::string> lines;
        for (const LogLine& line : log.Lines())
            if (line.channel == "crashlog") lines.push_back(line.text);
        return lines;
    }
    // Adds up the true results, so the answer lies between 0 and checkPointsPerLevel.
    int ShownCheckPoints(int level) const {
        int n = 0;
        for (int i = 0; i < checkPointsPerLevel; ++i)
            n += Shown(CheckPointObject(level, i));
        return n;
    }
};

// At 0.95 seconds the plane and the flight display are still off, and at 1.05 they are on. The
// other expectations list what the start has to switch on along with them.
TEST_F(LevelManagerTest, WithoutAnOpeningCutsceneTheFlightBeginsOneSecondAfterTheStart) {
    Build();
    rt.RunFor(0.95);
    EXPECT_FALSE(Shown(SelectedPlane()));
    EXPECT_FALSE(hud->enabled());
    rt.RunFor(0.1);
    EXPECT_TRUE(Shown(SelectedPlane()));
    EXPECT_TRUE(Shown(game->controls));
    EXPECT_TRUE(Shown(game->mainCam->gameObject()));
    EXPECT_TRUE(hud->enabled());
    EXPECT_TRUE(mapCanvas->enabled());
    EXPECT_TRUE(Shown(game->message->gameObject()));
    EXPECT_EQ(game->message->text, "LEVEL 0");
    // The level has taken over the index of the selected plane, which is 0 here.
    EXPECT_EQ(Level(0).player, 0);
    EXPECT_EQ(musicSource->clip(), nullptr);  // the flight stops the menu music
}

// With an opening the one-second start must not happen: the flight waits for the tour's end, and
// the check points are tidied up then and not before.
TEST_F(LevelManagerTest, AnOpeningCutsceneStartsTheFlightWhenItEndsAndOnlyThenHidesTheCheckPoints) {
    Build([&] {
        Level(0).hasInitialCutscene = true;
        CheckPointObject(0, 2)->SetActive(true);  // left shown by the opening's layout
        // Switched off here so that the flight's start is seen to switch it on again.
        MarkerOf(0, 1).isActive = false;
        // A one-camera tour: the fader at 3 s, the flight at 6 s.
        GameObject* cam = GameObject::Create("TourCam", Level(0).startingCutscene.get());
        LevelObject(0)->GetComponent<StartingCutsceneManager>()->cam.push_back(
            cam->AddComponent<VirtualCamera>());
    });
    // Well past the usual one-second start, but before the tour's first event at 3 seconds.
    rt.RunFor(2.5);
    EXPECT_TRUE(Shown(Level(0).startingCutscene));
    EXPECT_TRUE(LevelObject(0)->GetComponent<StartingCutsceneManager>()->enabled());
    EXPECT_FALSE(Shown(SelectedPlane()));
    // The check point left shown above still counts here, which proves that the hiding has not
    // happened early.
    EXPECT_EQ(ShownCheckPoints(0), 2);

    // Brings the total to 6.1 seconds, just after the end at 6.
    rt.RunFor(3.6);  // the tour's end
    EXPECT_TRUE(Shown(SelectedPlane()));
    // One is left, check point 0, where the flight begins.
    EXPECT_EQ(ShownCheckPoints(0), 1);
    EXPECT_TRUE(Shown(CheckPointObject(0, 0)));
    EXPECT_TRUE(MarkerOf(0, 1).isActive);
}

// The ten seconds count from the flight's start at about 1 second, not from the scene's. Gravity
// is still off at 10.95 seconds and on at 11.05.
TEST_F(LevelManagerTest, WithoutGravityFromTheStartThePlaneFloatsForTenSecondsThenFalls) {
    Build([&] { Level(0).hasGravity = false; });
    rt.RunFor(1.05);
    Rigidbody& body = BodyOf(SelectedPlane());
    EXPECT_FALSE(body.useGravity);
    // Taken after the flight has begun, so placing the plane at the start does not count as
    // movement.
    const float startHeight = SelectedPlane()->transform.position().y;
    rt.RunFor(9.9);
    EXPECT_FALSE(body.useGravity);
    EXPECT_NEAR(SelectedPlane()->transform.position().y, startHeight, 0.01f);
    rt.RunFor(0.1);
    EXPECT_TRUE(body.useGravity);
    // Shows that the plane really falls once the flag is set, and is not held up by something
    // else.
    rt.RunFor(1.0);
    EXPECT_LT(SelectedPlane()->transform.position().y, startHeight - 2.0f);
}

// One broken reference and the exact log it must give. The name becomes part of the test's name.
struct CrashLogCase {
    const char* name;
    std::function<void(FlightSceneFixture&)> breakScene;
    // May be null when the level needs no special flags. It runs before breakScene.
    std::function<void(LevelManager&)> configure;
    // The complete output, in order. An empty list means that nothing may be reported.
    std::vector<std::string> lines;
};

class LevelManagerCrashLogTest : public LevelManagerTest,
                                 public ::testing::WithParamInterface<CrashLogCase> {};

// StartGame reports each missing reference with its fixed line, exactly, and carries on.
TEST_P(LevelManagerCrashLogTest, StartGameWritesTheExactLineForEachMissingReference) {
    const CrashLogCase& c = GetParam();
    Build();
    rt.RunFrames(1);  // created and started, the flight not begun
    // The reference is fetched before the scene is broken, because one of the cases takes the
    // scene controller away.
    LevelManager& level = Level(0);
    if (c.configure) c.configure(level);
    c.breakScene(*this);
    // Begins after the breaking, so just the lines of StartGame are collected.
    LogCapture log;
    level.StartGame();
    // Compares whole strings, so spacing counts too: one of the messages has two spaces before
    // "In".
    EXPECT_EQ(CrashLog(log), c.lines);
}

// Used by two cases, with and without gravity, because each of these branches looks up the plane
// and reports in its own words.
void NoPlane(FlightSceneFixture&) {
    GameManager::instance->currentPlayer = 7;  // no plane has that index
}

// A missing plane gives two lines, one common to both cases and one from the gravity branch taken.
// A missing speed bar is reported when the level sets an initial speed and passes silently
// otherwise, as the bar is not needed then. The numbers at the end of the messages are fixed text
// and have to stay as they are.
INSTANTIATE_TEST_SUITE_P(
    MissingReferences, LevelManagerCrashLogTest,
    ::testing::Values(
        CrashLogCase{"NoGameManager",
                     [](FlightSceneFixture&) { GameManager::instance.reset(); },
                     nullptr,
                     {"Error: GameManager Instance Is Null: LineNo 213"}},
        CrashLogCase{"NoPlaneWithGravity",
                     NoPlane,
                     nullptr,
                     {"Error: Player is Null  In Level Manager: LineNo 208",
                      "Error: Player is Null In Level Manager: LineNo 245"}},
        CrashLogCase{"NoPlaneWithoutGravity",
                     NoPlane,
                     [](LevelManager& l) { l.hasGravity = false; },
                     {"Error: Player is Null  In Level Manager: LineNo 208",
                      "Error: Player is Null In Level Manager: LineNo 226"}},
        CrashLogCase{"NoSpeedBar",
                     [](FlightSceneFixture&) { GameManager::instance->speedBar = nullptr; },
                     [](LevelManager& l) { l.hasInitialSpeed = true; },
                     {"Error: GameManager speedBar GameObject is Null In Level Manager: LineNo 226"}},
        CrashLogCase{"NoSpeedBarButNoInitialSpeed",
                     [](FlightSceneFixture&) { GameManager::instance->speedBar = nullptr; },
                     nullptr,
                     {}},
        CrashLogCase{"NoMapCanvas",
                     [](FlightSceneFixture&) { GameManager::instance->mapCanvas = nullptr; },
                     nullptr,
                     {"Error: GameManager mapCanvas GameObject is Null In Level Manager: LineNo 296"}},
        CrashLogCase{"NoMessageText",
                     [](FlightSceneFixture&) { GameManager::instance->message = nullptr; },
                     nullptr,
                     {"Error: GameManager message Text is Null In Level Manager: LineNo 350"}}),
    [](const ::testing::TestParamInfo<CrashLogCase>& info) { return std::string(info.param.name); });

// The crash log cases check what is reported; this one checks that the work goes on. With no plane
// found, the speed bar, controls, flight display and message are still set.
TEST_F(LevelManagerTest, AMissingPlaneStillLeavesTheRestOfTheFlightSetUp) {
    Build([&] {
        Level(0).hasInitialSpeed = true;
        Level(0).initialSpeed = 0.4f;
    });
    rt.RunFrames(1);
    // Set after the first frame, so the level has started normally and just StartGame meets the
    // missing plane.
    game->currentPlayer = 7;
    Level(0).StartGame();
    EXPECT_FLOAT_EQ(game->speedBar->value(), 0.4f);
    EXPECT_TRUE(Shown(game->controls));
    EXPECT_TRUE(hud->enabled());
    EXPECT_EQ(game->message->text, "LEVEL 0");
}

// onWhenFlying is the state of the map after the flight has begun. Before that it is off in each
// case.
struct MinimapCase {
    int level;
    bool pathMove;
    bool onWhenFlying;
};

class LevelManagerMinimapTest : public LevelManagerTest, public ::testing::WithParamInterface<MinimapCase> {};

// The level number decides and not the path: level 0 gets the map with and without a path, level 1
// in neither case.
TEST_P(LevelManagerMinimapTest, LevelOneFliesWithoutTheMinimap) {
    const MinimapCase c = GetParam();
    Prefs::SetInt(PrefKeys::LevelSelected, c.level);
    Build([&] { Level(c.level).hasPathMove = c.pathMove; });
    rt.RunFrames(1);
    EXPECT_FALSE(mapCanvas->enabled());
    rt.RunFor(1.05);
    EXPECT_EQ(mapCanvas->enabled(), c.onWhenFlying);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelManagerMinimapTest,
                         ::testing::Values(MinimapCase{0, false, true}, MinimapCase{1, false, false},
                                           MinimapCase{0, true, true}, MinimapCase{1, true, false}));

// Plane 1 is selected, so it gets the two waypoints and plane 0 gets none. This shows that the
// route follows the selection and not the first plane.
TEST_F(LevelManagerTest, APathLevelGivesTheSelectedPlaneTheRouteAndHidesTheTutorialParts) {
    Prefs::SetInt(PrefKeys::PlaneSelected, 1);
    Build([&] { Level(0).hasPathMove = true; });
    // The map is off at this point in the other tests, so it is switched on to show that the
    // level's start turns it off.
    mapCanvas->SetEnabled(true);  // switched on by something else before the level starts
    rt.RunFrames(1);
    EXPECT_FALSE(mapCanvas->enabled());
    const PathFollow& follow = *PlaneObject(1)->GetComponent<PathFollow>();
    // Stops the test here if the count is wrong, since the next line reads the first element.
    ASSERT_EQ(follow.waypoints.size(), 2u);
    EXPECT_EQ(follow.waypoints[0].get(), Level(0).pathmanage->GetChild(0));
    // Handing over the route does not set the plane moving. That takes StartPathMove, called below
    // once the flight has begun.
    EXPECT_FALSE(follow.isPlaying());
    EXPECT_TRUE(PlaneObject(0)->GetComponent<PathFollow>()->waypoints.empty());
    for (const auto& part : game->UIHidefortutorial)
        EXPECT_FALSE(Shown(part));
    rt.RunFor(1.05);
    game->StartPathMove();
    EXPECT_TRUE(follow.isPlaying());
}

// Each flag leads to one aid: the speed value, the slider, the altitude limiter, the homing
// controller and the tutorial. The tutorial comes last, about two seconds after the flight begins.
TEST_F(LevelManagerTest, TheFlightSwitchesOnOnlyTheAidsTheLevelAsksFor) {
    Build([&] {
        LevelManager& level = Level(0);
        level.hasInitialSpeed = true;
        level.initialSpeed = 0.6f;
        level.hasSlider = true;
        level.hasTutorial = true;
        level.hasHomingMissile = true;
        // Only a switch: the limiter enabled is the selected plane's own.
        level.planeAltitudemeasure = PlaneObject(1)->GetComponent<AltitudeLimiter>();
    });
    rt.RunFor(1.05);
    EXPECT_FLOAT_EQ(game->speedBar->value(), 0.6f);
    EXPECT_TRUE(Shown(Level(0).levelSlider->gameObject()));
    EXPECT_TRUE(PlaneObject(0)->GetComponent<AltitudeLimiter>()->enabled());
    // The level's field points at this limiter, and it still has to stay off because plane 1 isn't
    // flying.
    EXPECT_FALSE(PlaneObject(1)->GetComponent<AltitudeLimiter>()->enabled());
    EXPECT_TRUE(PlaneObject(0)->GetComponent<HomingMasterPlaneController>()->enabled());
    EXPECT_FALSE(Shown(Level(0).tutorial));
    // The time is now 2.95 seconds, just before the tutorial is due; the next step goes to 3.1,
    // just after it.
    rt.RunFor(1.9);
    EXPECT_FALSE(Shown(Level(0).tutorial));
    rt.RunFor(0.15);
    EXPECT_TRUE(Shown(Level(0).tutorial));
}

// The counterpart with the flags left alone. Four seconds is past the moment when a tutorial would
// have appeared, so a late one is caught as well.
TEST_F(LevelManagerTest, WithoutTheFlagsNoAidIsSwitchedOn) {
    Build();
    rt.RunFor(4.0);
    EXPECT_FLOAT_EQ(game->speedBar->value(), 0.0f);
    EXPECT_FALSE(Shown(Level(0).levelSlider->gameObject()));
    EXPECT_FALSE(PlaneObject(0)->GetComponent<AltitudeLimiter>()->enabled());
    EXPECT_FALSE(PlaneObject(0)->GetComponent<HomingMasterPlaneController>()->enabled());
    EXPECT_FALSE(Shown(Level(0).tutorial));
}

// Eleven coins change nothing but the counter. The twelfth marks the level as completed in the
// same call, with no frame in between.
TEST_F(LevelManagerTest, TheTwelfthCoinStartsTheEndCutscene) {
    Build();
    rt.RunFor(1.05);
    // The place of the ending rig before the coins, as the shift is checked relative to it.
    const float rigZ = game->endingCutscene->transform.localPosition.z;
    for (int coin = 0; coin < 11; ++coin)
        Level(0).AddCoins();
    EXPECT_EQ(Level(0).coinCounter, 11);
    EXPECT_FALSE(game->isLevelCompleted);
    EXPECT_FLOAT_EQ(game->endingCutscene->transform.localPosition.z, rigZ);
    Level(0).AddCoins();
    EXPECT_TRUE(game->isLevelCompleted);
    // The rig moves 30 along its local z when the ending starts. The check after eleven coins
    // shows that earlier coins don't move it.
    EXPECT_FLOAT_EQ(game->endingCutscene->transform.localPosition.z, rigZ + 30.0f);
    // Gives the end cut-scene time to play out and hand over to the level end, which then shows
    // its complete panel.
    rt.RunFor(9.3);
    EXPECT_TRUE(Shown(levelEnd->levelCompletePanel));
}

}  // namespace
