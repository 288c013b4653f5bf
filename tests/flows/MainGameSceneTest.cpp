/*
 * Plays the main game scene in a headless runtime and checks what a player meets on the way, from
 * take-off to the level's end. Fixture tests store a level and a plane in Prefs, load "MainGame"
 * and step the runtime until the flight has begun. They then steer through FlightInputAxes, button
 * callbacks or fed pointers and look at the scene's state. Prefs, Application and Time::timeScale
 * outlive a Runtime, so the fixture resets them around its tests. The later tests stand outside
 * the fixture: one compares a drawn scene with a never-drawn one, the others feed in damaged data
 * and expect the loader's exact message.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/data/DataError.h"
#include "content/data/GameData.h"
#include "content/models/ModelCatalog.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/MainGameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/flight/FlightController.h"
#include "engine/flight/FlightInputAxes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/platform/Application.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshResidency.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/FreeLookCamera.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Text.h"
#include "game/flight/CheckPoint.h"
#include "game/flight/GameManager.h"
#include "game/flight/LevelCompleteFailManager.h"
#include "game/flight/LevelManager.h"
#include "game/flight/SpawnItemsManager.h"
#include "game/flight/StartingCutsceneManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/presentation/DevOverlay.h"
#include "tests/flows/TutorialSkipper.h"

namespace {

namespace fs = std::filesystem;

// The walk starts at the object itself, so an object counts as its own child, and a null object
// gives false.
bool IsChildOf(const GameObject* object, const GameObject* ancestor) {
    for (; object; object = object->parent())
        if (object == ancestor) return true;
    return false;
}

// Loaded on the first call and then shared by every test in the process; it is const so that one
// test cannot change the data under the next.
std::shared_ptr<const GameData> ShippedData() {
    static const auto data = std::make_shared<const GameData>(GameData::Load(GameData::DefaultFolder()));
    return data;
}

// The game scene built from the shipped data in a headless runtime, on a first launch (empty stored
// settings, no internet, so every ad call takes its no-ad path).
class MainGameSceneTest : public ::testing::Test {
protected:
    // Leaves the runtime with its scenes registered but none loaded: a test picks level and plane
    // through Load, and may store other settings before that.
    void SetUp() override {
        Prefs::Close();
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        RegisterGameScenes(rt, ShippedData());
    }
    void TearDown() override {
        // The pause and tutorial flows set the scale to 0, and a test that stops early would leave
        // it there, so time would stand still for the next one.
        Time::timeScale = 1.0f;
        Prefs::Close();
        Application::ResetToDefaults();
    }

    // Level and plane go into Prefs before the scene is loaded, since the scene is built from
    // them. A test may call this again in the same runtime; scene is then looked up anew, and
    // pointers taken from the earlier scene must not be used any more. A failed ASSERT in here
    // leaves this helper, not the test that called it.
    void Load(int level, int plane) {
        Prefs::SetInt(PrefKeys::LevelSelected, level);
        Prefs::SetInt(PrefKeys::PlaneSelected, plane);
        rt.LoadSceneNow("MainGame");
        scene = MainGameScene::Find();
        ASSERT_NE(scene, nullptr);
        if (skipTutorials) TutorialSkipper::AddTo(rt);
    }
    // Until the flight has begun: 1 s, or the level's opening tour.
    void RunUntilFlying() {
        // The bound is 3600 frames, 60 s of game time, so a flight that does not begin ends in
        // failed checks instead of a hanging test.
        for (int frame = 0; frame < 60 * 60 && !(Shown(Plane()) && Shown(Game().controls)); ++frame)
            rt.Step(1.0 / 60.0);
        rt.RunFor(0.1);
    }

    // These look everything up through scene on each call, so they follow it when it is pointed at
    // a newly loaded scene. Controller() dereferences the selected plane and its component
    // unchecked, so it needs a loaded level with a plane.
    GameManager& Game() const { return *scene->game; }
    GameObject* Plane() const { return Game().SelectedPlane(); }
    FlightController& Controller() const { return *Plane()->GetComponent<FlightController>(); }
    GameObject* CheckPointObject(int i) const { return Game().currentLevel->checkPoints->GetChild(i); }
    // A null object counts as not shown. EXPECT_TRUE(Shown(x)) therefore also proves that x
    // exists, while EXPECT_FALSE(Shown(x)) passes for a wrong path or an empty reference too.
    bool Shown(const GameObject* o) const { return o && o->activeInHierarchy(); }
    bool Shown(const Ref<GameObject>& o) const { return o && o->activeInHierarchy(); }

    // Puts the plane in a volume and runs one frame with one physics step, so its trigger hooks run.
    void FlyInto(GameObject* volume) {
        // Sets the position alone; the plane keeps its rotation. The slow landing, which needs
        // both, places the plane itself.
        Plane()->transform.SetPosition(volume->transform.position());
        rt.Step(Time::fixedDeltaTime);
    }
    // Invokes the callback directly, past the pointer input and without asking whether the button
    // is shown or interactable; tests that care check that separately or feed a pointer.
    void Press(const Ref<Button>& button) {
        ASSERT_TRUE(button);
        button->onClick.Invoke();
    }
    int ErrorsLogged() const {
        int errors = 0;
        for (const LogLine& line : log.Lines())
            if (line.level == LogLevel::Error) ++errors;
        return errors;
    }
    // Gives the failure text for the ErrorsLogged checks, so a failing run names the first error
    // and not just the count.
    std::string FirstError() const {
        for (const LogLine& line : log.Lines())
            if (line.level == LogLevel::Error) return line.channel + ": " + line.text;
        return "";
    }

    // Declared before rt, so it is built first and destroyed last: whatever the runtime logs from
    // its construction to its end falls within the capture's life.
    LogCapture log;
    Runtime rt;
    // Belongs to the loaded scene and is not owned here. After anything that changes the scene it
    // must be fetched again with MainGameScene::Find().
    MainGameScene* scene = nullptr;
    // Load reads this, so a test that wants the lessons must clear it before calling Load.
    bool skipTutorials = true;  // most flows are about the flight, not the lessons
};

TEST_F(MainGameSceneTest, PlaneZeroWaitsOnLevelZerosSpawnPointAndFliesTenSecondsWithoutAMissingReference) {
    Load(0, 0);
    RunUntilFlying();
    const LevelManager& level = *Game().currentLevel;
    ASSERT_TRUE(Shown(Plane()));
    const glm::vec3 spawn = level.spwanPoint->transform.position();
    const glm::vec3 at = Plane()->transform.position();
    // Height is left out here because the plane rests on its wheels at some distance from the
    // spawn point; the next check gives it a wider margin of its own.
    EXPECT_LT(glm::length(glm::vec2(at.x - spawn.x, at.z - spawn.z)), 0.5f);
    EXPECT_NEAR(at.y, spawn.y, 3.0f) << "on its wheels on the runway";
    EXPECT_TRUE(Shown(Game().controls));
    EXPECT_EQ(Game().message->text, ShippedData()->texts.Get("level0.message"));

    scene->throttleLever->SetValue(1.0f);
    // Rolls down the runway, then holds the nose a little above the horizon.
    for (int frame = 0; frame < 600; ++frame) {
        // A proportional hold at 12 degrees: with the nose level the stick is 12 * 0.05 = 0.6, at
        // 12 degrees it is 0, and above that it turns negative and pushes down. Up to a speed of
        // 20 the stick stays centred, so the plane gathers speed first.
        const float pitch =
            Controller().forwardSpeed() > 20.0f ? (12.0f - Controller().pitchAngle()) * 0.05f : 0.0f;
        FlightInputAxes::Current().SetDirect(std::clamp(pitch, -1.0f, 1.0f), 0.0f, 0.0f);
        rt.Step(1.0 / 60.0);
    }
    EXPECT_GT(Controller().forwardSpeed(), 25.0f);
    EXPECT_GT(Controller().altitude(), 20.0f) << "it took off";
    EXPECT_EQ(ErrorsLogged(), 0) << FirstError();
    EXPECT_FALSE(log.Contains("missing reference"));
}

TEST_F(MainGameSceneTest, EveryLevelBeginsItsFlightWithAPlaneThatMayFlyIt) {
    const GameData& data = *ShippedData();
    for (int l = 0; l < static_cast<int>(data.levels.size()); ++l) {
        int plane = 0;
        // The loop does not stop at a match, so the last plane of the level's type is taken; with
        // no match plane 0 stays chosen.
        for (int p = 0; p < static_cast<int>(data.planes.size()); ++p)
            if (data.levels[l].currentType == data.planes[p].type) plane = p;
        Load(l, plane);
        RunUntilFlying();
        SCOPED_TRACE("level " + std::to_string(l));
        EXPECT_EQ(Game().levelNo, l);
        EXPECT_TRUE(Shown(Plane()));
        EXPECT_TRUE(Shown(CheckPointObject(0))) << "the chain starts at its first checkpoint";
        // The chain shows one checkpoint at a time, which the flows below rely on when they fly
        // through them in order.
        for (int c = 1; c < Game().currentLevel->checkPoints->childCount(); ++c)
            EXPECT_FALSE(Shown(CheckPointObject(c)));
        const glm::vec3 spawn = Game().currentLevel->spwanPoint->transform.position();
        EXPECT_LT(glm::length(Plane()->transform.position() - spawn), 4.0f);
    }
    // The levels are loaded one after another in the same runtime, so this one check covers the
    // errors of all of them.
    EXPECT_EQ(ErrorsLogged(), 0) << FirstError();
}

TEST_F(MainGameSceneTest, ThePlaneClimbsOffTheRunwayAndFliesThroughTheFirstCheckpoint) {
    Load(0, 0);
    RunUntilFlying();
    scene->throttleLever->SetValue(1.0f);
    GameObject* first = CheckPointObject(0);
    const glm::vec3 target = first->transform.position();
    // A steady pilot: full throttle, wings level, the nose held toward the checkpoint's height.
    for (int frame = 0; frame < 60 * 60 && Shown(first); ++frame) {
        // The height error sets a wanted climb, and the current pitch angle is taken off it. With
        // the target 10 m higher, climb is 0.3; at a pitch angle of 5 degrees the stick is 0.3 -
        // 0.2 = 0.1. At the upper limit of 0.6 the stick centres at 0.6 / 0.04 = 15 degrees, which
        // caps the climb angle it asks for.
        const float climb = std::clamp((target.y - Plane()->transform.position().y) * 0.03f, -0.4f, 0.6f);
        const float pitch = std::clamp(climb - Controller().pitchAngle() * 0.04f, -1.0f, 1.0f);
        // The roll input works against the current roll: 10 degrees of bank give -0.3, which
        // brings the wings level.
        FlightInputAxes::Current().SetDirect(pitch, -Controller().rollAngle() * 0.03f, 0.0f);
        rt.Step(1.0 / 60.0);
    }
    EXPECT_FALSE(Shown(first)) << "passed, at " << Plane()->transform.position().y << " m";
    EXPECT_TRUE(Shown(CheckPointObject(1)));
}

// The stored handling setting decides how the stick flies the plane; no setting is the easy handling.
TEST_F(MainGameSceneTest, TheStoredHandlingSettingChoosesHowTheStickFlies) {
    struct Case {
        int stored;  // -1: never set
        bool attitude;
    };
    // The unset case must come first: the later ones store a value, and nothing clears it again
    // between rounds. Each round loads the scene anew, so the controller is set up with the value
    // just stored.
    for (Case c : {Case{-1, true}, Case{0, true}, Case{1, false}}) {
        if (c.stored >= 0) Prefs::SetInt(PrefKeys::ProHandling, c.stored);
        Load(0, 1);
        EXPECT_EQ(Controller().attitudeHandling, c.attitude) << "stored " << c.stored;
    }
}

// Every plane of the hangar, tuned from its data, rolls down level 0's runway at full throttle and
// climbs away with the nose held a little up (a helicopter just climbs).
TEST_F(MainGameSceneTest, EveryPlaneTakesOffFromTheRunway) {
    for (int p = 0; p < static_cast<int>(ShippedData()->planes.size()); ++p) {
        Load(0, p);
        RunUntilFlying();
        scene->throttleLever->SetValue(1.0f);
        for (int frame = 0; frame < 60 * 25; ++frame) {
            // Off the ground the stick asks for the 10 degrees itself; on the wheels it lifts the nose.
            const bool attitude = Controller().attitudeHandling && !Controller().isGrounded();
            // Under attitude handling the stick is a share of the largest climb angle, so 10 /
            // maxClimbAngle asks for 10 degrees; with a maximum of 40 that is 0.25. Otherwise the
            // stick turns the nose, and the same angle is held by feedback: 0.5 with the nose
            // level, 0 once it is 10 degrees up.
            const float pitch = attitude ? 10.0f / Controller().maxClimbAngle
                                : Controller().forwardSpeed() > 15.0f
                                    ? (10.0f - Controller().pitchAngle()) * 0.05f
                                    : 0.0f;
            FlightInputAxes::Current().SetDirect(
                Controller().isHelicopter ? 0.0f : std::clamp(pitch, -1.0f, 1.0f), 0.0f, 0.0f);
            rt.Step(1.0 / 60.0);
        }
        EXPECT_GT(Controller().altitude(), 40.0f) << ShippedData()->planes[p].name;
    }
}

TEST_F(MainGameSceneTest, TheSceneTreeOverlayListsTheShownObjectsOnly) {
    Load(0, 0);
    RunUntilFlying();
    std::vector<std::string> lines = DevOverlay::SceneTreeLines(rt, 1, 10000);
    // Captures lines by reference, so after the reassignment below it searches the new listing. It
    // matches at the start of a line, so a nested object's indented line does not pass for a root.
    // As a prefix, "Level1" would also match a name such as "Level10".
    auto listed = [&](const std::string& start) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(listed("GameManager  [GameManager]"));
    EXPECT_TRUE(listed("Level0"));
    EXPECT_FALSE(listed("Level1")) << "hidden levels are not live";
    EXPECT_TRUE(listed("Plane0"));
    EXPECT_FALSE(listed("Plane1"));
    EXPECT_FALSE(listed("    .speedBar -> ThrottleLever"));
    lines = DevOverlay::SceneTreeLines(rt, 1, 10000, true);
    EXPECT_TRUE(listed("    .speedBar -> ThrottleLever"))
        << "the GameManager's declared references follow it";
    EXPECT_EQ(DevOverlay::SceneTreeLines(rt, 3, 5).back().rfind("... ", 0), 0u)
        << "a long tree says what it left out";
}

TEST_F(MainGameSceneTest, PassingEveryCheckpointEndsWithTheCompletePanelAndTheLevelsReward) {
    Load(0, 0);
    RunUntilFlying();
    const int count = Game().currentLevel->checkPoints->childCount();
    for (int c = 0; c < count; ++c) {
        // Stops at the first broken link: a checkpoint has to be shown by the one before it, and
        // flying into a hidden one would prove nothing.
        ASSERT_TRUE(Shown(CheckPointObject(c)));
        FlyInto(CheckPointObject(c));
    }
    EXPECT_TRUE(Game().isLevelCompleted);
    rt.RunFor(10.0);  // the end cut-scene, then the interstitial's no-ad path
    ASSERT_TRUE(Shown(scene->levelCompletePanel));
    // The stored settings began empty, so the cash is the reward alone, with nothing to add it to.
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Cash), ShippedData()->levels[0].reward);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::LevelLocked), 1);
    EXPECT_TRUE(scene->nextLevelButton->IsInteractable());

    Press(scene->nextLevelButton);
    rt.RunFor(0.5);
    // The button has loaded another scene, so the old pointer is stale, and Game() reads through
    // it.
    scene = MainGameScene::Find();
    EXPECT_EQ(Game().levelNo, 1) << "the next level is loaded";
    EXPECT_EQ(ErrorsLogged(), 0) << FirstError();
}

TEST_F(MainGameSceneTest, OnTheDemoLevelTheShowPilotTakesOverAtTheLastCheckpoint) {
    Load(1, 0);
    RunUntilFlying();
    const int count = Game().currentLevel->checkPoints->childCount();
    for (int c = 0; c < count; ++c)
        FlyInto(CheckPointObject(c));
    GameObject* demo = Game().SelectedDemoPlane();
    ASSERT_NE(demo, nullptr);
    EXPECT_TRUE(Shown(demo));
    EXPECT_FALSE(Shown(Plane()));
    // Taken as a copy at the moment of the takeover. More than 100 m in the next 4 s means the
    // demo plane keeps an average of over 25 m/s.
    const glm::vec3 takeover = demo->transform.position();
    rt.RunFor(4.0);
    EXPECT_GT(glm::length(demo->transform.position() - takeover), 100.0f) << "the demo copy flies on";
    EXPECT_TRUE(Game().endCutsceneCam->IsLive()) << "the end cut-scene watches it";
    rt.RunFor(6.0);
    EXPECT_TRUE(Shown(scene->levelCompletePanel));
    EXPECT_FALSE(Shown(Plane())) << "the player's plane stays hidden behind the demo";
    EXPECT_EQ(ErrorsLogged(), 0) << FirstError();
}

TEST_F(MainGameSceneTest, TheRefuelCutsceneSendsThePlaneBackToTheRunwayAndTheLevelEndsWithASlowLanding) {
    Load(5, 0);
    RunUntilFlying();
    int cutscene = -1;
    const int count = Game().currentLevel->checkPoints->childCount();
    // Finds the checkpoint by its flag in the loaded level, so the test does not depend on its
    // place in the chain; if several had the flag, the last would count.
    for (int c = 0; c < count; ++c)
        if (CheckPointObject(c)->GetComponent<CheckPoint>()->hasCheckPointCutscene) cutscene = c;
    ASSERT_GE(cutscene, 0);
    for (int c = 0; c <= cutscene; ++c)
        FlyInto(CheckPointObject(c));
    EXPECT_FALSE(Shown(Plane()));
    rt.RunFor(7.0);
    ASSERT_TRUE(Shown(Plane()));
    const glm::vec3 second = Game().currentLevel->SecondSpawnPoint->transform.position();
    EXPECT_LT(glm::length(Plane()->transform.position() - second), 4.0f) << "back on the runway";
    // Stops one short of the end: the last checkpoint is the landing zone, which is completed by
    // rolling slowly and not by being put into it for one step.
    for (int c = cutscene + 1; c < count - 1; ++c)
        FlyInto(CheckPointObject(c));
    // Rolling slowly along the runway inside the landing zone completes the level.
    GameObject* landing = CheckPointObject(count - 1);
    ASSERT_TRUE(Shown(landing));
    // Sets the plane 4 m below the centre of the zone and turned the way the zone is, then gives
    // it 2 s of running physics in place of FlyInto's single step.
    Plane()->transform.SetPositionAndRotation(landing->transform.position() - glm::vec3(0.0f, 4.0f, 0.0f),
                                              landing->transform.rotation());
    rt.RunFor(2.0);
    EXPECT_TRUE(Game().isLevelCompleted);
    EXPECT_EQ(ErrorsLogged(), 0) << FirstError();
}

TEST_F(MainGameSceneTest, ThePauseButtonShowsThePausePanelAndResumeFliesOn) {
    Load(0, 0);
    RunUntilFlying();
    Press(scene->pauseButton);
    // The game's time scale drops to 0, yet RunFor goes on stepping the runtime, so the panel can
    // be looked at and the resume press still takes effect.
    rt.RunFor(0.5);
    EXPECT_TRUE(Shown(scene->pausePanel));
    EXPECT_EQ(Time::timeScale, 0.0f);
    Press(scene->resumeButton);
    rt.RunFor(0.1);
    EXPECT_FALSE(Shown(scene->pausePanel));
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(MainGameSceneTest, ADropShowsOnlyTheDropButtonAndHandsThePlaneBackAtTheNextCheckpoint) {
    Load(2, 0);
    RunUntilFlying();
    int drop = -1;
    for (int c = 0; c < Game().currentLevel->checkPoints->childCount(); ++c)
        if (CheckPointObject(c)->GetComponent<CheckPoint>()->hasCheckpointGameplay) drop = c;
    ASSERT_GE(drop, 0);
    for (int c = 0; c <= drop; ++c)
        FlyInto(CheckPointObject(c));
    rt.RunFor(0.1);
    CheckPoint& checkPoint = *CheckPointObject(drop)->GetComponent<CheckPoint>();
    // The drop is flown by a separate copy of the plane, which is why the checks come in pairs:
    // while one of the two is shown, the other is hidden.
    GameObject* copy = Game().SelectedCheckPointPlane();
    ASSERT_TRUE(Shown(copy));
    EXPECT_FALSE(Shown(Plane()));
    ASSERT_TRUE(checkPoint.gameplayEndButton);
    EXPECT_TRUE(Shown(checkPoint.gameplayEndButton->gameObject()));
    EXPECT_FALSE(Shown(copy->FindChild("GameplayControls/SprayButton"))) << "only the drop's button";
    EXPECT_EQ(CameraBrain::Current()->gameObject()->name, "GameplayEye") << "the gameplay has its own eye";

    checkPoint.gameplayEndButton->onClick.Invoke();
    rt.RunFor(8.5);
    EXPECT_TRUE(Shown(Plane()));
    EXPECT_FALSE(Shown(copy));
    // The gameplay's end must also move the chain on, so the level needs at least one more
    // checkpoint after the drop.
    EXPECT_TRUE(Shown(CheckPointObject(drop + 1)));
    EXPECT_EQ(ErrorsLogged(), 0) << FirstError();
}

TEST_F(MainGameSceneTest, ASprayPutsTheFiresOut) {
    Load(3, 0);
    RunUntilFlying();
    int spray = -1;
    for (int c = 0; c < Game().currentLevel->checkPoints->childCount(); ++c)
        if (CheckPointObject(c)->GetComponent<CheckPoint>()->hasCheckpointGameplay) spray = c;
    ASSERT_GE(spray, 0);
    for (int c = 0; c <= spray; ++c)
        FlyInto(CheckPointObject(c));
    rt.RunFor(0.1);
    CheckPoint& checkPoint = *CheckPointObject(spray)->GetComponent<CheckPoint>();
    ASSERT_TRUE(checkPoint.gameplayEndButton);
    EXPECT_EQ(checkPoint.gameplayEndButton->gameObject()->name, "SprayButton");
    GameObject* fires = Game().currentLevel->gameObject()->FindChild("MissionObjects");
    ASSERT_NE(fires, nullptr);
    // Seen burning before the spray: Shown is false for a null object as well, so without this the
    // later check would pass on a path that finds nothing.
    EXPECT_TRUE(Shown(fires->FindChild("Fire0/Flames")));

    checkPoint.gameplayEndButton->onClick.Invoke();
    rt.RunFor(14.0);
    EXPECT_FALSE(Shown(fires->FindChild("Fire0/Flames"))) << "the fire is out";
    EXPECT_TRUE(Shown(Plane()));
    EXPECT_TRUE(Shown(CheckPointObject(spray + 1)));
    EXPECT_EQ(ErrorsLogged(), 0) << FirstError();
}

TEST_F(MainGameSceneTest, AnOpeningTourOverAFlyingStartEndsWithThePlaneInFlight) {
    int level = -1;
    // Searches the data for a level of the right kind and takes the first, so the test keeps
    // working when levels are reordered. The loop ends as soon as level is no longer -1.
    for (size_t i = 0; i < ShippedData()->levels.size() && level < 0; ++i) {
        const LevelData& l = ShippedData()->levels[i];
        if (l.hasInitialCutscene && !l.hasGravity && l.spwanPoint.position.y > 100.0f)
            level = static_cast<int>(i);
    }
    ASSERT_GE(level, 0) << "a level that opens with a tour and starts in the air";
    const size_t cameras = ShippedData()->levels[static_cast<size_t>(level)].startingCutscene.size();
    Load(level, 0);
    rt.RunFor(0.5);
    EXPECT_FALSE(Shown(Plane()));
    EXPECT_FALSE(Shown(Game().mainControlsCanvas->gameObject())) << "the tour shows the level, not the HUD";
    // The world items load behind a cover for 5 s of real time; the tour's first camera waits for it.
    GameObject* cover = FindObjectOfType<SpawnItemsManager>()->loadingPanel.get();
    ASSERT_TRUE(Shown(cover));
    GameObject* tour = Game().currentLevel->startingCutscene.get();
    EXPECT_FALSE(IsChildOf(CameraBrain::Current()->liveCamera()->gameObject(), tour))
        << "no tour camera turns behind the cover";
    // Steps single frames to stop right where the cover lifts, because the tour's timing below is
    // counted from there. The 600-frame bound ends the wait if the cover stays.
    for (int frame = 0; frame < 600 && Shown(cover); ++frame)
        rt.RunFrames(1);
    ASSERT_FALSE(Shown(cover));
    // One more frame lets the camera brain take up the tour's first camera.
    rt.RunFrames(1);
    RigCamera* live = CameraBrain::Current()->liveCamera();
    ASSERT_NE(live, nullptr);
    const auto& tourCameras = Game().currentLevel->gameObject()->GetComponent<StartingCutsceneManager>()->cam;
    EXPECT_EQ(live, static_cast<RigCamera*>(tourCameras.front().get()))
        << "the tour opens on its first camera";

    // Stops just short of the start: with 3 cameras the level starts at 2 * 3 + 4 = 10 s, and this
    // runs 9.85 s. The 0.2 s that follow cross the mark, so the two checks together pin the start
    // to a narrow window.
    rt.RunFor(2.0 * static_cast<double>(cameras) + 3.85);  // the level starts 2n + 4 s into the tour
    EXPECT_FALSE(Shown(Plane())) << "still behind the fader";
    rt.RunFor(0.2);
    ASSERT_TRUE(Shown(Plane()));
    EXPECT_TRUE(Shown(Game().controls));
    EXPECT_TRUE(Shown(Game().mainControlsCanvas->gameObject()));
    EXPECT_FALSE(Shown(Game().mainFader));
    EXPECT_EQ(CameraBrain::Current()->liveCamera(), static_cast<RigCamera*>(Game().mainCam.get()));
    EXPECT_TRUE(Shown(CheckPointObject(0)));
    EXPECT_FALSE(Shown(CheckPointObject(1)));
    rt.RunFor(3.0);
    EXPECT_GT(Controller().altitude(), 100.0f) << "flying on from its spawn point";
    EXPECT_GT(Controller().forwardSpeed(), 20.0f);
    EXPECT_FALSE(Game().isLevelCompleted);
    EXPECT_EQ(ErrorsLogged(), 0) << FirstError();
}

TEST_F(MainGameSceneTest, TheFirstLevelsTutorialFreezesOnTheThrottleThenCuesTheTakeOffAtFlyingSpeed) {
    // Has to come before Load, which would otherwise add the skipper.
    skipTutorials = false;
    Load(0, 0);
    // The tutorial is due at 1 + 2 = 3 s; the extra 0.05 s steps just past it.
    rt.RunFor(3.05);  // the flight begins at 1 s, the tutorial 2 s later
    GameObject* tutorial = Game().currentLevel->tutorial.get();
    ASSERT_TRUE(Shown(tutorial));
    EXPECT_EQ(Time::timeScale, 0.0f);
    // Returns the Next button of a step, or null while its card is hidden or absent, so null
    // serves as "this step is not up". It looks again on every call, as steps come and go.
    auto next = [&](const char* panel) -> Button* {
        GameObject* card = tutorial->FindChild(panel);
        if (!Shown(card)) return nullptr;
        return card->FindChild("Next")->GetComponent<Button>();
    };
    ASSERT_NE(next("ThrottleMainPanel"), nullptr);
    EXPECT_EQ(next("TakeOffMainPanel"), nullptr);
    Press(next("ThrottleMainPanel"));
    // No frame is run between the press and this check: the button's callback itself must set time
    // going again.
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(next("ThrottleMainPanel"), nullptr);

    scene->throttleLever->SetValue(1.0f);
    for (int frame = 0; frame < 1200 && !next("TakeOffMainPanel"); ++frame)
        rt.Step(1.0 / 60.0);
    ASSERT_NE(next("TakeOffMainPanel"), nullptr) << "the take-off step at flying speed";
    EXPECT_EQ(Time::timeScale, 1.0f) << "the stick stays in reach";
    EXPECT_TRUE(Controller().isGrounded());
    // The tip has to come close to flying speed but before lift-off: with a stall speed of 30, the
    // plane must be faster than 24 and still on its wheels.
    EXPECT_GT(Controller().forwardSpeed(), Controller().stallSpeed * 0.8f);

    // Time runs, but the plane is held on the runway while the tip is read.
    rt.RunFor(10.0);
    ASSERT_NE(next("TakeOffMainPanel"), nullptr);
    EXPECT_TRUE(Controller().isGrounded());
    EXPECT_LT(Controller().forwardSpeed(), 1.0f);

    // Pushing the stick up, as the tip asks, ends the step and lets the plane go: it lifts off.
    for (int frame = 0; frame < 1200 && Controller().altitude() < 4.0f; ++frame) {
        FlightInputAxes::Current().SetDirect(
            Controller().isGrounded() ? 1.0f : std::clamp(12.0f / Controller().maxClimbAngle, 0.0f, 1.0f),
            0.0f, 0.0f);
        rt.Step(1.0 / 60.0);
    }
    EXPECT_EQ(next("TakeOffMainPanel"), nullptr);
    // The hold on the runway must not touch the lever: the throttle set before the tip still
    // stands when the plane is let go.
    EXPECT_EQ(scene->throttleLever->value(), 1.0f);
    EXPECT_GT(Controller().altitude(), 4.0f);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(ErrorsLogged(), 0) << FirstError();
}

TEST_F(MainGameSceneTest, ADragLooksAroundAndTheCameraButtonCyclesTheViews) {
    Load(0, 0);
    RunUntilFlying();
    // The flight begins at 1 s and RunUntilFlying adds 0.1 s, so this brings the level to about
    // 5.6 s, past the cover's 5 s.
    rt.RunFor(4.5);  // the loading cover over the level's first 5 s has lifted
    InputSystem& input = InputSystem::Current();
    const glm::vec2 screen = input.screenSize();
    const glm::vec2 sky{screen.x * 0.5f, screen.y * 0.3f};  // window pixels, from the top
    const float before = Game().mainCam->xAxisValue;
    // The press gets a frame of its own, so that the moves after it are measured from a known
    // starting point.
    input.FeedPointer(1, sky, true);
    rt.Step(1.0 / 60.0);
    for (int i = 1; i <= 30; ++i) {
        // Moves 8 pixels a frame, 240 in all over 30 frames; the release below is fed at that same
        // last point, so it adds no movement.
        input.FeedPointer(1, sky + glm::vec2(8.0f * static_cast<float>(i), 0.0f), true);
        rt.Step(1.0 / 60.0);
    }
    EXPECT_GT(std::abs(Game().mainCam->xAxisValue - before), 5.0f) << "the view swung round";
    input.FeedPointer(1, sky + glm::vec2(240.0f, 0.0f), false);
    rt.Step(1.0 / 60.0);

    GameObject* button = Game().controls->FindChild("CameraButton");
    ASSERT_NE(button, nullptr);
    auto* rect = button->GetComponent<RectTransform>();
    // The tap goes to where the button's layout puts it on this screen, so unlike Press it
    // exercises the whole path from pointer to callback.
    const glm::vec2 at = rect->ScreenRect(screen)->Center();
    // Down and up are fed in separate steps so that the input system sees a press and then a
    // release. It returns the name of the camera that is live afterwards.
    auto tap = [&] {
        input.FeedPointer(2, at, true);
        rt.Step(1.0 / 60.0);
        input.FeedPointer(2, at, false);
        rt.RunFor(0.1);
        return CameraBrain::Current()->liveCamera()->gameObject()->name;
    };
    EXPECT_EQ(tap(), "LeftCam");
    EXPECT_EQ(tap(), "FrontCam");
    EXPECT_EQ(tap(), "FreeLookCamera");
    EXPECT_EQ(ErrorsLogged(), 0) << FirstError();
}

TEST_F(MainGameSceneTest, ReloadingKeepsOneAdsManager) {
    Load(0, 0);
    rt.RunFor(0.2);
    Load(4, 0);
    rt.RunFor(0.2);
    int managers = 0;
    // Counts the roots after a second load, so both a duplicate and a manager lost on reloading
    // would fail.
    for (GameObject* root : rt.Roots())
        if (root->name == "AdsManager") ++managers;
    EXPECT_EQ(managers, 1);
}

// --- a scene no one will see

// The scene's objects in order, each as its path of names with the shape of each of its colliders, and
// which of the world's big objects have a mesh to draw.
struct SceneOutline {
    std::vector<std::string> objects;
    // True when the object or one of its tiles has triangles; an object without a mesh, such as a
    // light, stays in the map as false.
    std::map<std::string, bool> worldMeshes;
    std::map<std::string, std::string> hitFromAbove;  // the town and the woods: what a falling ray meets
};

// The centre of a mesh's highest face that looks up, in the mesh's own space: a ray straight down onto
// it meets that mesh before anything else.
glm::vec3 TopOf(const Mesh& mesh) {
    // Starts below any real face, so the first one that looks up replaces it; a mesh without such
    // a face returns this value unchanged.
    glm::vec3 top(0.0f, -1e9f, 0.0f);
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        const glm::vec3 centre = (a + b + c) / 3.0f;
        // The cross product follows the winding: a = (0,0,0), b = (0,0,1), c = (1,0,0) gives
        // (0,1,0), straight up. Above 0.7 means within about 45 degrees of up. A triangle of no
        // area normalizes to NaN, which fails the comparison, so it is skipped.
        if (glm::normalize(glm::cross(b - a, c - a)).y > 0.7f && centre.y > top.y) top = centre;
    }
    return top;
}

// A renderer with a mesh of triangles, whether its vertices are on the CPU now or were let go.
bool DrawsTriangles(const MeshRenderer* renderer) {
    if (!renderer || !renderer->mesh) return false;
    // The lease must live until the indices have been read, as it is what keeps the mesh's data on
    // the CPU meanwhile.
    const MeshDataLease lease(*renderer->mesh);
    return !renderer->mesh->indices.empty();
}

// Does the fixture's set-up and clean-up itself, since its test has no fixture. The runtime lives
// in an inner scope so that it is gone before Prefs is closed and Application reset, and before
// the next build starts. The outline holds strings and flags, no pointers into the scene, so it
// may outlive it.
SceneOutline BuildMainGame(SceneDrawing drawing) {
    Prefs::Close();
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    SceneOutline outline;
    {
        Runtime rt;
        RegisterGameScenes(rt, ShippedData(), drawing);
        Prefs::SetInt(PrefKeys::LevelSelected, 8);
        rt.LoadSceneNow("MainGame");
        rt.Step(1.0 / 60.0);
        for (GameObject* root : rt.Roots()) {
            for (GameObject* object : root->Subtree()) {
                // The world's big meshes are drawn as tiles, children of their object, which a scene
                // never drawn has no use for: they count as their object's mesh.
                const bool tile = root->name == "World" && object->parent() &&
                                  object->parent()->parent() == root &&
                                  ModelCatalog::IsTiled(object->name.substr(0, object->name.find(' ')));
                if (tile) {
                    // A new entry starts as false, and |= keeps it true once any tile has
                    // triangles, whatever the order of the tiles. Tiles are then left out of
                    // objects, or the drawn and never-drawn lists would differ.
                    outline.worldMeshes[object->parent()->name] |=
                        DrawsTriangles(object->GetComponent<MeshRenderer>());
                    continue;
                }
                std::string line;
                // Climbs from the object to its root and puts each name in front, giving paths
                // such as "World/City/".
                for (GameObject* o = object; o; o = o->parent())
                    line = o->name + "/" + line;
                for (Collider* collider : object->GetComponents<Collider>())
                    line += " collider:" + std::to_string(static_cast<int>(collider->Shape().kind));
                outline.objects.push_back(line);
                if (root->name == "World" && object->parent() == root) {
                    outline.worldMeshes[object->name] |= DrawsTriangles(object->GetComponent<MeshRenderer>());
                }
                if (object->name == "City" || object->name == "Forest") {
                    const MeshDataLease whole(ModelCatalog::Shared().Get(object->name));
                    // Adds the position alone, so it holds for objects that stand unturned and
                    // unscaled. The mesh comes from the catalog, so the ray's target does not
                    // depend on what the scene kept for drawing.
                    const glm::vec3 top = object->transform.position() + TopOf(whole.mesh());
                    RaycastHit hit;
                    // Starts 30 m above the top and reaches 30 m below it. A miss writes no entry,
                    // and the comparison with the expected map then fails.
                    if (Physics::Raycast(top + glm::vec3(0.0f, 30.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f),
                                         60.0f, &hit))
                        outline.hitFromAbove[object->name] = hit.collider->gameObject()->name;
                }
            }
        }
    }
    Prefs::Close();
    Application::ResetToDefaults();
    return outline;
}

TEST(MainGameSceneDrawing, ASceneNeverDrawnHasTheSameObjectsAndSolidsButNoneOfTheWorldsDrawOnlyMeshes) {
    const SceneOutline drawn = BuildMainGame(SceneDrawing::Drawn);
    const SceneOutline never = BuildMainGame(SceneDrawing::Never);
    EXPECT_EQ(drawn.objects, never.objects);
    const std::map<std::string, bool> all = {{"Airfield", true},  {"City", true},   {"Clouds", true},
                                             {"DayLight", false}, {"Forest", true}, {"NightLight", false},
                                             {"Terrain", true},   {"Water", true}};
    EXPECT_EQ(drawn.worldMeshes, all);
    std::map<std::string, bool> seen = all;
    // Airfield, City and Forest stay true even in the scene that is never drawn; the three named
    // here are the ones it goes without.
    for (const char* drawnOnly : {"Clouds", "Terrain", "Water"})
        seen[drawnOnly] = false;
    EXPECT_EQ(never.worldMeshes, seen);
    // Each ray must be stopped by the very object it was aimed at, which shows that the solids are
    // in place with or without drawing.
    const std::map<std::string, std::string> solid = {{"City", "City"}, {"Forest", "Forest"}};
    EXPECT_EQ(drawn.hitFromAbove, solid);
    EXPECT_EQ(never.hitFromAbove, solid);
}

// --- bad data

class BrokenDataFolder {
public:
    // A folder of its own per test and process, since tests (and checkouts) may run side by side.
    explicit BrokenDataFolder(const std::string& name)
        : folder_(fs::temp_directory_path() / ("hangar24_" + name + "_" + std::to_string(getpid()))) {
        // Clears what an earlier run with the same process number may have left, so the copy
        // starts from an empty folder.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::copy(GameData::DefaultFolder(), folder_, fs::copy_options::recursive);
        std::string levels = GameData::ReadFile(folder_, "levels.json");
        const std::string day = "\"currentSkybox\": \"Day\"";
        // Replaces the first match, which belongs to levels[0], the entry named in the expected
        // messages. The text must match the file to the space: if it were not found, replace would
        // throw std::out_of_range.
        levels.replace(levels.find(day), day.size(), "\"currentSkybox\": \"Dusk\"");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before anything loads it.
        std::ofstream(folder_ / "levels.json") << levels;
    }
    ~BrokenDataFolder() { fs::remove_all(folder_); }
    const fs::path& path() const { return folder_; }

private:
    fs::path folder_;
};

TEST(MainGameSceneData, BadDataIsRefusedWithItsErrorAndNoSceneIsRegistered) {
    BrokenDataFolder broken("broken_data_register");
    Runtime rt;
    try {
        RegisterGameScenes(rt, broken.path());
        FAIL() << "bad data was accepted";
    } catch (const DataError& error) {
        EXPECT_STREQ(
            error.what(),
            "levels.json: levels[0].currentSkybox: expected one of \"Day\", \"Night\", got \"Dusk\"");
    }
    // The data must be checked before anything is registered, so that a refusal leaves the runtime
    // without a half-made scene.
    EXPECT_FALSE(rt.HasScene("MainGame"));
}

TEST(MainGameSceneData, TheGameRefusesToStartOnBadData) {
    BrokenDataFolder broken("broken_data_start");
    const fs::path out =
        fs::temp_directory_path() / ("hangar24_bad_data_stderr_" + std::to_string(getpid()) + ".txt");
    const fs::path prefs =
        fs::temp_directory_path() / ("hangar24_bad_data_prefs_" + std::to_string(getpid()) + ".sqlite");
    // The variable is set for the child process alone, and the single quotes keep paths with
    // spaces whole. --quit-after makes a game that did accept the data end by itself, so the test
    // fails rather than hangs. Error output goes to a file to be read back, the rest is dropped.
    const std::string command = "HANGAR24_DATA='" + broken.path().string() + "' '" + H24_HANGAR24_EXE +
                                "' --headless --quit-after 1 --prefs '" + prefs.string() + "' 2>'" +
                                out.string() + "' >/dev/null";
    const int status = std::system(command.c_str());
    // The exit status has a meaning only after a normal exit, so this comes before WEXITSTATUS.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(out);
    std::string firstLine;
    std::getline(in, firstLine);
    EXPECT_EQ(firstLine,
              "hangar24: bad game data: levels.json: levels[0].currentSkybox: expected one of \"Day\", "
              "\"Night\", got "
              "\"Dusk\"");
    fs::remove(out);
    // The game may have stopped before it made this file; fs::remove just returns false when there
    // is nothing to remove.
    fs::remove(prefs);
}

}  // namespace
