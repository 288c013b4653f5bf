/*
 * Builds a flight scene and checks how the game manager starts a flight, rewinds the plane, swaps
 * it for a demo copy, hides and shows it, and ends the level. A test sets stored preferences and
 * fixture switches first, then calls Build, whose callback can edit levels and planes before the
 * manager reads them. Most tests then run 1.1 s, because the flight begins about a second after
 * the scene starts. Preferences written after Build no longer change the chosen plane or level.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Log.h"
#include "tests/game/FlightSceneFixture.h"

namespace {

// Compares each axis on its own, not the distance: an offset of 0.0009 on all three axes passes
// the default tolerance although the points are about 0.0016 apart.
bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
    return glm::all(glm::epsilonEqual(a, b, tolerance));
}

// Runs the end cut-scene the way a mission component does: hosted by it.
class EndCutsceneHost : public Behaviour {
public:
    // The coroutine belongs to this component, so deactivating its object stops the cut-scene
    // midway. The manager's instance must exist, so call it after Build.
    void Begin(GameObject* objectToHide) {
        StartCoroutine(GameManager::instance->StartEndCutscene(objectToHide));
    }
};

class GameManagerTest : public FlightSceneFixture {
protected:
    // A plane's pose away from everything, and a missed checkpoint's spawn point to rewind to.
    void PrepareRewind() {
        // Far from the checkpoint, so that a rewind is plainly visible as a move.
        SelectedPlane()->transform.SetPosition(glm::vec3(300.0f, 80.0f, 40.0f));
        // Child 2 of a checkpoint object is its spawn point; the rewind puts the plane there.
        game->previousSpawnPoint = CheckPointObject(0, 0)->GetChild(2);
        // The state a missed checkpoint leaves: button and warning on, miss volume off, turn-back
        // volume on. A successful rewind has to reverse all four.
        game->rewindButton->SetActive(true);
        game->colliderMissWarning->SetActive(true);
        MissVolume(0, 0)->SetActive(false);
        TurnBackVolume(0, 0)->SetActive(true);
    }
    glm::vec3 SpawnOfFirstCheckPoint() const {
        return CheckPointObject(0, 0)->GetChild(2)->transform.position();
    }
    // Child 1 of the rewind button, active once the free rewind has been spent.
    GameObject* RewindMarker() const { return game->rewindButton->GetChild(1); }
};

TEST_F(GameManagerTest, FirstLaunchFliesPlaneZeroOnLevelZeroUnderItsSky) {
    Build([&] { Level(0).currentSkybox = skybox::Night; });
    EXPECT_EQ(game->currentPlayer, 0);
    EXPECT_EQ(game->levelNo, 0);
    EXPECT_EQ(game->currentLevel.get(), &Level(0));
    EXPECT_TRUE(Shown(LevelObject(0)));
    EXPECT_FALSE(Shown(LevelObject(1)));
    // Exactly one sky was applied; a default sky set first and then replaced would count as two.
    ASSERT_EQ(skies.size(), 1u);
    EXPECT_TRUE(skies.back().night);
    EXPECT_EQ(game->mainCam->follow.get(), PlaneObject(0));
    EXPECT_EQ(game->mainCam->lookAt.get(), PlaneObject(0));

    rt.RunFor(1.02);  // the flight has just begun: the plane has hardly started to fall
    EXPECT_TRUE(Shown(PlaneObject(0)));
    EXPECT_FALSE(Shown(PlaneObject(1)));
    // The wider tolerance leaves room for the little the plane has already fallen.
    EXPECT_TRUE(Near(PlaneObject(0)->transform.position(), Level(0).spwanPoint->transform.position(), 0.05f));
}

// Runs the flight scene once for each sky, with the parameter naming the sky of the selected
// level.
class GameManagerSkyTest : public FlightSceneFixture, public ::testing::WithParamInterface<skybox> {};

TEST_P(GameManagerSkyTest, TheLevelsSkyComesWithItsOwnLightOnly) {
    const bool night = GetParam() == skybox::Night;
    Prefs::SetInt(PrefKeys::LevelSelected, 1);
    Build([&] {
        // Level 0 gets the opposite sky, so reading the wrong level fails the test. For Night,
        // level 0 is Day and level 1 is Night, and only the night light may be on.
        Level(0).currentSkybox = night ? skybox::Day : skybox::Night;  // never the one shown
        Level(1).currentSkybox = GetParam();
    });
    EXPECT_EQ(Shown(game->nightLight), night);
    EXPECT_EQ(Shown(game->dayLight), !night);
    ASSERT_EQ(skies.size(), 1u);
    EXPECT_EQ(skies.back().night, night);
}

INSTANTIATE_TEST_SUITE_P(DayAndNight, GameManagerSkyTest, ::testing::Values(skybox::Day, skybox::Night));

TEST_F(GameManagerTest, StoredChoicesAreReadOnceWhenTheSceneIsCreated) {
    Prefs::SetInt(PrefKeys::PlaneSelected, 1);
    Prefs::SetInt(PrefKeys::LevelSelected, 1);
    Build();
    EXPECT_EQ(game->currentPlayer, 1);
    EXPECT_EQ(game->levelNo, 1);
    EXPECT_EQ(game->mainCam->follow.get(), PlaneObject(1));
    // Changing the stored values now and flying past the start shows that they aren't read a
    // second time.
    Prefs::SetInt(PrefKeys::PlaneSelected, 0);
    Prefs::SetInt(PrefKeys::LevelSelected, 0);
    rt.RunFor(1.1);
    EXPECT_EQ(game->levelNo, 1);
    EXPECT_EQ(game->currentPlayer, 1);
    EXPECT_TRUE(Shown(PlaneObject(1)));
    EXPECT_FALSE(Shown(PlaneObject(0)));
    EXPECT_FALSE(Shown(LevelObject(0)));
}

TEST_F(GameManagerTest, SceneStartWiresTheEndCutsceneTurnsTheBannersOnAndLogsTheStart) {
    Prefs::SetInt(PrefKeys::LevelSelected, 1);
    Build([&] {
        // Set before the manager starts, so the camera's field of view can be traced to the
        // selected plane's own component.
        PlaneObject(0)->GetComponent<StartProgress>()->planeRequiredFOV = 75.0f;
        ads->ShowMREC();  // still wanted from the menu
    });
    // Building the scene already withdraws the menu's ad; the start itself waits for the first
    // frame.
    EXPECT_FALSE(ads->wantsMREC());
    EXPECT_FALSE(game->gameStarted);
    rt.RunFrames(1);
    EXPECT_TRUE(game->gameStarted);
    const StartProgress& progress = *PlaneObject(0)->GetComponent<StartProgress>();
    // The manager borrows the cut-scene and its camera from the selected plane's StartProgress, so
    // they differ from plane to plane.
    EXPECT_EQ(game->endingCutscene.get(), progress.endingCutscene.get());
    EXPECT_EQ(game->endCutsceneCam.get(), progress.endingCam.get());
    EXPECT_EQ(game->endCutsceneCam->lookAt.get(), PlaneObject(0));
    EXPECT_FLOAT_EQ(game->mainCam->fieldOfView, 75.0f);
    EXPECT_EQ(game->miniMap->target.get(), PlaneObject(0));
    EXPECT_TRUE(ads->wantsLeftBanner());
    EXPECT_TRUE(ads->wantsRightBanner());
    // The level is logged by its stored index, counted from 0, not as a number raised by one.
    EXPECT_TRUE(Logged("LevelProgression", "LevelStarted", "LevelNo 1"));
    EXPECT_EQ(musicSource->clip(), menuMusic);  // the menu music plays until the flight begins
}

TEST_F(GameManagerTest, WithoutAnAdsManagerTheSceneStillStarts) {
    // The fixture reads this switch while building, so it has to be set before Build.
    withAdsManager = false;
    // Opened before Build, so that errors logged while the scene is created count as well.
    // Warnings are let through.
    LogCapture log;
    Build();
    rt.RunFor(1.1);
    EXPECT_TRUE(game->gameStarted);
    EXPECT_TRUE(Shown(SelectedPlane()));
    for (const LogLine& line : log.Lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.channel << ": " << line.text;
}

TEST_F(GameManagerTest, TheFirstRewindIsFreeAndUsesItselfUp) {
    Build();
    rt.RunFor(1.1);
    EXPECT_FALSE(Shown(RewindMarker()));
    PrepareRewind();
    // With HasRewinded not yet stored the move happens inside the call, without a frame in
    // between.
    game->GetBackToPreviousPointTemp();
    EXPECT_TRUE(Near(SelectedPlane()->transform.position(), SpawnOfFirstCheckPoint()));
    EXPECT_FALSE(Shown(game->rewindButton));
    EXPECT_FALSE(Shown(game->colliderMissWarning));
    EXPECT_TRUE(Shown(MissVolume(0, 0)));
    EXPECT_FALSE(Shown(TurnBackVolume(0, 0)));
    EXPECT_EQ(Prefs::GetInt(PrefKeys::HasRewinded), 1);
    // Reads the marker's own flag, because its parent, the rewind button, is hidden by now.
    EXPECT_TRUE(RewindMarker()->activeSelf());

    // The next rewind asks for a video; without one nothing is paid and the plane stays.
    PrepareRewind();
    // Taken after PrepareRewind has moved the plane, and no frame runs before the comparison, so
    // falling can't blur the result.
    const glm::vec3 before = SelectedPlane()->transform.position();
    game->GetBackToPreviousPointTemp();
    EXPECT_TRUE(Near(SelectedPlane()->transform.position(), before));
    EXPECT_TRUE(Shown(ads->NoAdAvailablePanel));
    // The button stays, so the player can try again.
    EXPECT_TRUE(Shown(game->rewindButton));
}

TEST_F(GameManagerTest, AfterARestartTheRewindIsMarkedUsedAndNeedsAVideo) {
    Prefs::SetInt(PrefKeys::HasRewinded, 1);
    Build();
    // The marker is already set by Build, before the first frame.
    EXPECT_TRUE(RewindMarker()->activeSelf());
    rt.RunFor(1.1);
    PrepareRewind();
    const glm::vec3 before = SelectedPlane()->transform.position();
    game->GetBackToPreviousPointTemp();
    EXPECT_TRUE(Near(SelectedPlane()->transform.position(), before));
    EXPECT_EQ(Prefs::GetInt(PrefKeys::HasRewinded), 1);
}

TEST_F(GameManagerTest, AFreeRewindWithNothingToRewindToMovesNothingButIsUsedUp) {
    Build();
    rt.RunFor(1.1);
    const glm::vec3 before = SelectedPlane()->transform.position();
    // No checkpoint has been missed, so previousSpawnPoint was not set by this test; the free
    // rewind is spent all the same.
    game->GetBackToPreviousPointTemp();
    EXPECT_TRUE(Near(SelectedPlane()->transform.position(), before));
    EXPECT_EQ(Prefs::GetInt(PrefKeys::HasRewinded), 1);
    EXPECT_TRUE(RewindMarker()->activeSelf());
}

// One combination of stored level index and available demo copy, with the expected outcome in
// switches.
struct DemoCase {
    int level;
    bool demoCopy;
    bool switches;
};

class GameManagerDemoTest : public FlightSceneFixture, public ::testing::WithParamInterface<DemoCase> {};

TEST_P(GameManagerDemoTest, OnlyLevelOneWithADemoCopySwitchesToIt) {
    const DemoCase c = GetParam();
    withDemoPlanes = c.demoCopy;
    Prefs::SetInt(PrefKeys::LevelSelected, c.level);
    Build();
    rt.RunFor(1.1);
    // A pose unlike the spawn point's, so that a demo copy left at its own place would be noticed.
    SelectedPlane()->transform.SetPositionAndRotation(glm::vec3(10.0f, 90.0f, -30.0f),
                                                      Transform::Euler(glm::vec3(0.0f, 45.0f, 0.0f)));
    game->StartDemoPlayerMove();
    EXPECT_EQ(Shown(SelectedPlane()), !c.switches);
    // The demo list is indexed only when a switch is expected; without demo planes it need not
    // have an entry.
    EXPECT_EQ(game->mainCam->follow.get(), c.switches ? game->demoPlayer.at(0).get() : SelectedPlane());
    if (!c.switches) return;
    GameObject* demo = game->demoPlayer.at(0).get();
    EXPECT_TRUE(Shown(demo));
    EXPECT_EQ(game->mainCam->lookAt.get(), demo);
    EXPECT_TRUE(Near(demo->transform.position(), SelectedPlane()->transform.position()));
    // The copy is moved by its tweens, so each of them must be running once it takes over.
    for (Tween* tween : demo->GetComponents<Tween>())
        EXPECT_TRUE(tween->isPlaying()) << tween->id;
}

// The first case meets both conditions. The second has a copy but the wrong level, the third the
// right level but no copy, so each condition is tested alone.
INSTANTIATE_TEST_SUITE_P(Levels, GameManagerDemoTest,
                         ::testing::Values(DemoCase{1, true, true}, DemoCase{0, true, false},
                                           DemoCase{1, false, false}));

TEST_F(GameManagerTest, SetPlayerAccordingToLevelTakesTheLastPlaneOfTheLevelsType) {
    planeCount = 3;
    Build([&] {
        // Planes 1 and 2 both match the level's type and plane 0 keeps its own. Stopping at the
        // first match would give 1; the expected 2 shows that a later match replaces an earlier
        // one.
        PlaneObject(1)->GetComponent<StartProgress>()->planeType = "Fighter";
        PlaneObject(2)->GetComponent<StartProgress>()->planeType = "Fighter";
        Level(0).currentType = planeTypes::Fighter;
    });
    game->SetPlayerAccordingToLevel();
    EXPECT_EQ(game->currentPlayer, 2);
}

TEST_F(GameManagerTest, HidingThePlaneTakesItOutOfTheFlightAndShowingPutsItBack) {
    Build();
    rt.RunFor(1.1);
    StartProgress& progress = *SelectedPlane()->GetComponent<StartProgress>();
    // Raises the altitude warning by hand, so that its clearing by HidePlayer can be seen.
    progress.hasReachedWarnLimit = true;
    progress.altitudeWarning->SetActive(true);
    game->HidePlayer();
    EXPECT_FALSE(Shown(SelectedPlane()));
    // Kinematic and without gravity, the hidden plane doesn't fall while it is out of the flight.
    EXPECT_TRUE(BodyOf(SelectedPlane()).isKinematic);
    EXPECT_FALSE(BodyOf(SelectedPlane()).useGravity);
    EXPECT_FALSE(Shown(game->controls));
    EXPECT_FALSE(Shown(game->mainCam->gameObject()));
    EXPECT_FALSE(Shown(game->realMainCam->gameObject()));
    EXPECT_FALSE(mapCanvas->enabled());
    EXPECT_FALSE(progress.hasReachedWarnLimit);
    EXPECT_FALSE(progress.isRecordingAltitude);
    EXPECT_FALSE(Shown(progress.altitudeWarning));

    // Lowered on purpose: finding 10 afterwards proves that ShowPlayer sets the priority rather
    // than leaving it alone.
    game->mainCam->priority = 0;
    game->ShowPlayer();
    EXPECT_TRUE(Shown(SelectedPlane()));
    EXPECT_FALSE(BodyOf(SelectedPlane()).isKinematic);
    EXPECT_TRUE(BodyOf(SelectedPlane()).useGravity);
    EXPECT_TRUE(Shown(game->controls));
    EXPECT_TRUE(Shown(game->mainCam->gameObject()));
    EXPECT_EQ(game->mainCam->priority, 10);
    EXPECT_TRUE(mapCanvas->enabled());
    EXPECT_TRUE(progress.isRecordingAltitude);
}

class GameManagerEndTest : public FlightSceneFixture {
protected:
    // Needs a built scene. The cut-scene runs up to its first wait inside Begin, so its opening
    // effects can be checked before any frame. The target is the object that is hidden when the
    // level completes.
    void StartEnd() {
        GameObject* hostObject = GameObject::Create("MissionHost");
        host = hostObject->AddComponent<EndCutsceneHost>();
        target = GameObject::Create("MissionTarget");
        host->Begin(target);
    }
    EndCutsceneHost* host = nullptr;
    GameObject* target = nullptr;
};

TEST_F(GameManagerEndTest, EndCutsceneRunsOneThreeAndFiveSecondsThenTheInterstitialThenLevelComplete) {
    Build();
    rt.RunFor(1.1);
    // Starts from a hidden plane, so the cut-scene has to bring it back itself.
    game->HidePlayer();
    Prefs::SetInt(PrefKeys::Cash, 1000);
    // Kept in a local, since the rig is about to be detached from the plane.
    GameObject* rig = game->endingCutscene.get();
    StartEnd();
    EXPECT_TRUE(game->isLevelCompleted);
    EXPECT_TRUE(Shown(SelectedPlane()));  // shown again for its ending
    EXPECT_FALSE(Shown(hud->dashBoard));
    EXPECT_EQ(soundSource->clip(), complete);

    // Just short of the first wait's end at 1 s, so the controls must still be there.
    rt.RunFor(0.95);
    EXPECT_TRUE(Shown(game->controls));
    // Frame by frame, at most six, because the rig's position has to be read before the plane
    // falls any further.
    for (int frame = 0; frame < 6 && Shown(game->controls); ++frame)
        rt.RunFrames(1);  // stop in the frame the second step runs
    EXPECT_FALSE(Shown(game->controls));
    EXPECT_FALSE(Shown(game->mainControlsCanvas->gameObject()));
    EXPECT_FALSE(Shown(game->mainCam->gameObject()));
    EXPECT_TRUE(Shown(game->endingParticles));
    EXPECT_TRUE(Shown(rig));
    // Let go where the plane had it (on the plane itself), it stays there while the plane falls on.
    EXPECT_EQ(rig->parent(), nullptr);
    const glm::vec3 rigWorld = rig->transform.position();
    EXPECT_TRUE(Near(rigWorld, SelectedPlane()->transform.position()));
    rt.RunFor(1.0);
    EXPECT_TRUE(Near(rig->transform.position(), rigWorld));
    // The plane drops more than a unit in that second, so a rig still attached to it would have
    // moved too.
    EXPECT_LT(SelectedPlane()->transform.position().y, rigWorld.y - 1.0f);

    rt.RunFor(7.05);  // 9.05 s in: the interstitial is asked for, at location 9, with its 0.1 s wait
    EXPECT_TRUE(ads->interstitialBusy());
    EXPECT_FALSE(Shown(levelEnd->levelCompletePanel));
    // The target stays until the interstitial is over, not merely until the waits of 1 + 3 + 5 = 9
    // s are.
    EXPECT_TRUE(Shown(target));
    rt.RunFor(0.2);
    EXPECT_TRUE(Shown(levelEnd->levelCompletePanel));
    EXPECT_FALSE(Shown(target));
    // Completing the level adds 100 to the 1000 stored above; a second completion would show here
    // as a larger sum.
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Cash), 1100);
}

TEST_F(GameManagerEndTest, WithoutAnAdsManagerTheEndCutsceneStillCompletesTheLevel) {
    withAdsManager = false;
    Build();
    rt.RunFor(1.1);
    StartEnd();
    // The three waits take 9 s, and the rest is margin; no interstitial has to be waited for.
    rt.RunFor(9.3);
    EXPECT_TRUE(Shown(levelEnd->levelCompletePanel));
    EXPECT_FALSE(Shown(target));
}

TEST_F(GameManagerEndTest, HidingTheHostBeforeTheEndStopsTheLevelFromCompleting) {
    Build();
    rt.RunFor(1.1);
    StartEnd();
    // At 5 s the first two waits (1 + 3 = 4 s) are over and the third is running.
    rt.RunFor(5.0);
    host->gameObject()->SetActive(false);
    // Brings the total to 11 s, past the point where the level would otherwise have completed at a
    // little over 9 s.
    rt.RunFor(6.0);
    // Set when the cut-scene begins, so stopping it later doesn't take the flag back.
    EXPECT_TRUE(game->isLevelCompleted);
    EXPECT_FALSE(Shown(levelEnd->levelCompletePanel));
    EXPECT_FALSE(ads->interstitialBusy());
}

TEST_F(GameManagerEndTest, ADemoLevelsActiveDemoCopyKeepsThePlaneHidden) {
    withDemoPlanes = true;
    Prefs::SetInt(PrefKeys::LevelSelected, 1);
    // With this flag the ending cut-scene is taken from the demo copy instead of the selected
    // plane.
    Build([&] { Level(1).hasDemoPlane = true; });
    rt.RunFor(1.1);
    EXPECT_EQ(game->endingCutscene.get(),
              game->demoPlayer.at(0)->GetComponent<StartProgress>()->endingCutscene.get());
    // The copy must be active before the end begins. Without it the cut-scene would show the
    // selected plane again, as in the timing test above.
    game->StartDemoPlayerMove();
    StartEnd();
    EXPECT_FALSE(Shown(SelectedPlane()));
    EXPECT_TRUE(Shown(game->demoPlayer.at(0)));
}

}  // namespace
