/*
 * Fires homing missiles from a plane held still at a chain of jets and checks the hits, the
 * hand-over from one jet to the next and the end of the level; two further tests cover an engine
 * explosion and a crash after the win. SetUp registers the missile template, and BuildChain
 * creates the jets, wires the launcher and freezes the plane, so each test calls it first. A
 * launch takes effect in a following step, which is why a single step comes after each shot.
 * RunUntilHit stops at the explosion, so the waits behind it are measured from the hit.
 */
#include <gtest/gtest.h>

#include "engine/effects/Animator.h"
#include "engine/physics/SphereCollider.h"
#include "game/flight/AI_Jet.h"
#include "game/flight/ExplosionManager.h"
#include "game/flight/HomingMissileController.h"
#include "tests/game/FlightSceneFixture.h"

namespace {

// The flag sets only the object's own state: a part made as shown under a hidden jet appears once
// that jet is switched on.
GameObject* MakeShown(const std::string& name, GameObject* parent = nullptr, bool shown = true) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetActive(shown);
    return o;
}

// Level 1 (with the launcher) flown by plane 0, which is held still at the origin at 500 m; a chain of
// jets stands ahead of it along -Z, each with its body, effects and blast camera.
class Combat : public FlightSceneFixture {
protected:
    // Serves both as the key of the registered template and as the name given to the launcher,
    // which must match for a missile to be made.
    static constexpr const char* kMissile = "Missile";
    std::vector<AI_Jet*> jets;
    HomingMasterPlaneController* launcher = nullptr;
    // Counts creations and never goes down, whereas Missiles() lists those still present. Together
    // they tell a missile that is gone from one never fired.
    int missilesMade = 0;

    void SetUp() override {
        // The fixture's own setup runs first, before the template is registered with its runtime.
        FlightSceneFixture::SetUp();
        rt.RegisterTemplate(kMissile, [this](GameObject* parent) {
            ++missilesMade;
            GameObject* missile = GameObject::Create("Missile", parent);
            auto* body = missile->AddComponent<Rigidbody>();
            // Kinematic and without gravity, so the homing component alone steers it; the trigger
            // volume reports the hit without a physical push.
            body->isKinematic = true;
            body->useGravity = false;
            auto* volume = missile->AddComponent<SphereCollider>();
            volume->isTrigger = true;
            volume->radius = 3.0f;
            auto* homing = missile->AddComponent<HomingMissileController>();
            homing->speed = 200.0f;
            homing->rotationSpeed = 4.0f;
            // Hidden at first, so a visible flame later proves that the launch lit it.
            homing->jetFire = MakeShown("Fire", missile, false);
            return missile;
        });
    }

    // Puts jet i at z = -firstDistance - 300 * i, so a first distance of 800 gives -800 and -1100.
    // Only the first jet is shown; the others wait for the one before them to be destroyed.
    void BuildChain(int count, float firstDistance) {
        Prefs::SetInt(PrefKeys::LevelSelected, 1);
        Build([&] {
            Level(1).hasHomingMissile = true;
            GameObject* button = game->rocketLaunchButton.get();
            // The button gets an image of its own and one on its first child because
            // ButtonImagesOn reads both.
            button->AddComponent<UiImage>();
            button->AddComponent<Button>();
            MakeShown("Icon", button)->AddComponent<UiImage>();
            launcher = PlaneObject(0)->GetComponent<HomingMasterPlaneController>();
            launcher->missileTemplate = kMissile;
            launcher->spawnPos = MakeShown("SpawnPos", PlaneObject(0));
            launcher->spawnPos->transform.localPosition = {0.0f, -2.0f, -5.0f};
            AI_Jet* previous = nullptr;
            for (int i = 0; i < count; ++i) {
                GameObject* o = MakeShown("Jet" + std::to_string(i), Level(1).gameObject(), i == 0);
                o->tag = "AI_Jet";
                o->transform.localPosition = {0.0f, 500.0f, -firstDistance - 300.0f * i};
                o->AddComponent<BoxCollider>()->size = glm::vec3(12.0f, 4.0f, 14.0f);
                auto* jet = o->AddComponent<AI_Jet>();
                // Each of these fields gets an object of its own, so hiding one part leaves the
                // others alone.
                for (Ref<GameObject>* part : {&jet->planeBody, &jet->lights, &jet->trails, &jet->jetParticles,
                                              &jet->wayPointIndicator})
                    *part = MakeShown("Part", o);
                jet->explosion = MakeShown("Explosion", o, false);
                jet->planeBlastCam = MakeShown("BlastCam", o, false);
                // Starts at priority 0, so the 20 found after a hit is the explosion's doing.
                jet->planeBlastCam->AddComponent<VirtualCamera>()->priority = 0;
                // With a count of 2 only jet 1 is the last; with a count of 1 the first jet is
                // also the last.
                jet->isLast = i + 1 == count;
                // A jet can only be linked once its successor exists, so the link is written one
                // turn later and the last jet keeps none.
                if (previous) previous->nextJet = o;
                previous = jet;
                jets.push_back(jet);
            }
        });
        rt.RunFor(1.1, 60);  // the flight has begun: the launcher is on
        // Gravity and flight control both go off, or the plane would drift from the distances the
        // tests rely on. The crash test switches them on again.
        BodyOf(SelectedPlane()).useGravity = false;
        SelectedPlane()->GetComponent<FlightController>()->SetEnabled(false);
        HoldAt(glm::vec3(0.0f, 500.0f, 0.0f));
    }
    void HoldAt(glm::vec3 at) {
        BodyOf(SelectedPlane()).velocity = glm::vec3(0.0f);
        // The quaternion is written with w first, so this is no rotation, which leaves the nose
        // along -Z toward the jets.
        SelectedPlane()->transform.SetPositionAndRotation(at, glm::quat(1, 0, 0, 0));
    }
    Button& LaunchButton() const { return *game->rocketLaunchButton->GetComponent<Button>(); }
    bool ButtonImagesOn() const {
        return game->rocketLaunchButton->GetComponent<UiImage>()->enabled() &&
               game->rocketLaunchButton->GetChild(0)->GetComponent<UiImage>()->enabled();
    }
    // Searches anew at each call, so destroyed missiles drop out of the result.
    std::vector<HomingMissileController*> Missiles() const {
        return rt.FindObjectsOfType<HomingMissileController>();
    }
    // The ending runs as a coroutine on the given behaviour and so depends on that host.
    void StartEndOfLevel(Behaviour& host) { host.StartCoroutine(game->StartEndCutscene(nullptr)); }
    // Runs until the current jet has blown up, or the time is up.
    void RunUntilHit(AI_Jet* jet, double limit = 10.0) {
        // Running out of time is not reported here, so callers assert exploded() right afterwards.
        // The default limit allows about 600 steps.
        for (double t = 0.0; t < limit && !jet->exploded(); t += 1.0 / 60.0)
            rt.Step(1.0 / 60.0);
    }
};

TEST_F(Combat, TheButtonShowsOnlyWithinTwoThousandUnits) {
    BuildChain(1, 2000.0f);
    ASSERT_TRUE(launcher->enabled());
    EXPECT_EQ(launcher->target.get(), jets[0]->gameObject());  // the shown jet is the target
    rt.Step(1.0 / 60.0);
    EXPECT_FALSE(Shown(game->rocketLaunchButton));  // exactly 2000 away
    // The plane moves one unit closer, to 1999. The limit itself is outside the range, and a step
    // is needed before the button follows the new distance.
    HoldAt(glm::vec3(0.0f, 500.0f, -1.0f));
    rt.Step(1.0 / 60.0);
    EXPECT_TRUE(Shown(game->rocketLaunchButton));
}

TEST_F(Combat, APressFiresOneSteeringMissileThatDestroysItselfOnTheHit) {
    BuildChain(2, 800.0f);
    rt.Step(1.0 / 60.0);
    // The jet stands off to the side: the missile leaves along the plane's nose and turns in.
    jets[0]->transform().SetPosition(glm::vec3(300.0f, 500.0f, -800.0f));
    LaunchButton().onClick.Invoke();
    EXPECT_TRUE(launcher->isMissileLaunched);
    // The press only marks the launch and takes the controls away; the missile is created in the
    // next step.
    EXPECT_EQ(missilesMade, 0);
    EXPECT_FALSE(ButtonImagesOn());
    EXPECT_FALSE(Shown(game->mainControlsCanvas->gameObject()));
    rt.Step(1.0 / 60.0);
    ASSERT_EQ(missilesMade, 1);
    HomingMissileController* missile = Missiles().at(0);
    EXPECT_LT(glm::distance(missile->transform().position(), launcher->spawnPos->transform.position()), 5.0f);
    EXPECT_TRUE(Shown(missile->jetFire));
    rt.Step(0.1);
    // The missile starts out along x = 0, so a positive x shows that it is steering toward the jet
    // at 300.
    EXPECT_GT(missile->transform().position().x, 0.1f);  // turning toward the jet
    RunUntilHit(jets[0]);
    ASSERT_TRUE(jets[0]->exploded());
    EXPECT_TRUE(Missiles().empty());  // gone in the same step
    EXPECT_EQ(missilesMade, 1);
    EXPECT_TRUE(Shown(jets[0]->explosion));
    EXPECT_FALSE(Shown(jets[0]->planeBody));
    EXPECT_EQ(jets[0]->planeBlastCam->GetComponent<VirtualCamera>()->priority, 20);
    EXPECT_TRUE(Shown(game->mainControlsCanvas->gameObject()));
    EXPECT_FALSE(ButtonImagesOn());

    // 3 s after the hit the next jet takes over and the button can be pressed again.
    rt.RunFor(2.9, 60);
    // 2.9 s after the hit the next jet is still hidden; the second look comes at 3.1 s.
    EXPECT_FALSE(Shown(jets[1]->gameObject()));
    rt.RunFor(0.2, 60);
    EXPECT_TRUE(Shown(jets[1]->gameObject()));
    EXPECT_EQ(launcher->target.get(), jets[1]->gameObject());
    EXPECT_TRUE(ButtonImagesOn());
}

TEST_F(Combat, AMissileWhoseJetIsGoneDestroysItself) {
    // At 200 units a second the missile needs about 7.5 s for 1500 units, so it is still well
    // short when its target disappears.
    BuildChain(2, 1500.0f);
    rt.Step(1.0 / 60.0);
    launcher->StartShooting();
    rt.Step(1.0 / 60.0);
    ASSERT_EQ(Missiles().size(), 1u);
    Destroy(jets[0]->gameObject());
    rt.Step(1.0 / 60.0);
    // Two steps are allowed in all: the missile has to be gone by the end of the second, not in
    // the first.
    rt.Step(1.0 / 60.0);
    EXPECT_TRUE(Missiles().empty());
}

TEST_F(Combat, TwoMissilesAtOneJetHandOverOnce) {
    BuildChain(2, 600.0f);
    rt.Step(1.0 / 60.0);
    launcher->StartShooting();
    rt.Step(1.0 / 60.0);
    // Calls the launcher directly, as the button's images are off while a missile is under way.
    launcher->StartShooting();  // a second one before the first lands
    rt.Step(1.0 / 60.0);
    ASSERT_EQ(missilesMade, 2);
    RunUntilHit(jets[0]);
    ASSERT_TRUE(jets[0]->exploded());
    rt.RunFor(0.5, 60);
    // The second missile reached the wreck too: one hand-over only.
    rt.RunFor(2.7, 60);
    EXPECT_TRUE(Shown(jets[1]->gameObject()));
    EXPECT_TRUE(Missiles().empty());
    // A repeated hand-over could run past jet 1, so it must be intact and the level still open,
    // although jet 1 is the last.
    EXPECT_FALSE(jets[1]->exploded());
    EXPECT_FALSE(game->isLevelCompleted);
}

TEST_F(Combat, TheLastJetSwitchesTheLauncherOffAndEndsTheLevelOnce) {
    BuildChain(1, 600.0f);
    rt.Step(1.0 / 60.0);
    launcher->StartShooting();
    rt.Step(1.0 / 60.0);
    launcher->StartShooting();  // a second missile, which reaches the wreck just after
    RunUntilHit(jets[0]);
    ASSERT_TRUE(jets[0]->exploded());
    rt.RunFor(0.5, 60);
    EXPECT_TRUE(Missiles().empty());
    // Adds up to 2.9 s since the hit. The following waits reach 3.1 s and 5.1 s, just past the two
    // deadlines at 3 s and 5 s.
    rt.RunFor(2.4, 60);
    EXPECT_TRUE(Shown(jets[0]->planeBlastCam));
    EXPECT_TRUE(launcher->enabled());
    rt.RunFor(0.2, 60);  // 3 s: the blast camera goes, the launcher is off
    EXPECT_FALSE(Shown(jets[0]->planeBlastCam));
    EXPECT_FALSE(launcher->enabled());
    EXPECT_FALSE(game->isLevelCompleted);
    rt.RunFor(2.0, 60);  // 5 s: the end of the level begins
    EXPECT_TRUE(game->isLevelCompleted);
    EXPECT_TRUE(ButtonImagesOn());
    EXPECT_FALSE(Shown(game->rocketLaunchButton));  // nothing left to launch at
    launcher->StartShooting();                      // a press now fires nothing: the launcher is off
    rt.RunFor(12.0, 60);
    // Still the two from before, so the late call to StartShooting made none.
    EXPECT_EQ(missilesMade, 2);
    EXPECT_TRUE(Shown(levelEnd->levelCompletePanel));
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Cash), levelEnd->levelCompleteRewards[1]);  // paid once
}

TEST_F(Combat, AMissileThatNeverArrivesGivesTheControlsBack) {
    BuildChain(1, 1500.0f);
    rt.Step(1.0 / 60.0);
    launcher->StartShooting();
    rt.Step(1.0 / 60.0);
    // At one unit a second it covers about 21 of the 1500 units during this test, so what removes
    // it is its age and not a hit.
    Missiles().at(0)->speed = 1.0f;  // a dud: it cannot reach the jet before its motor is spent
    rt.RunFor(19.0, 30);
    EXPECT_FALSE(Shown(game->mainControlsCanvas->gameObject()));
    // The missile must give up between 19 s and 21 s; until then the player has no controls.
    rt.RunFor(2.0, 30);
    EXPECT_TRUE(Missiles().empty());
    EXPECT_TRUE(Shown(game->mainControlsCanvas->gameObject()));
    EXPECT_TRUE(ButtonImagesOn());
}

// --- the engine explosion

TEST_F(Combat, AnEngineExplosionShakesThePlaneForGoodAndHandsTheControlsBackAfterFiveSeconds) {
    // Far beyond the 2000 units at which the launch button appears, so the jet plays no part in
    // this test.
    BuildChain(1, 5000.0f);
    GameObject* plane = SelectedPlane();
    auto* turbulence = plane->GetComponent<PlaneTurbulanceHandler>();
    GameObject* propeller = MakeShown("Propeller", plane);
    // The parts are assigned before InitializeExplosion, which acts on them.
    turbulence->fans = {propeller->AddComponent<Animator>()};
    turbulence->trails = {MakeShown("Trail", plane)};
    turbulence->engineExplosion = MakeShown("EngineFire", plane, false);
    turbulence->explosionCam = MakeShown("ExplosionCam", plane, false);
    turbulence->turbulanceIntensity = 3.0f;
    turbulence->InitializeExplosion();
    auto& flight = *plane->GetComponent<FlightController>();
    // The intensity is the 3 set above, while the speed of 5 comes from the explosion itself.
    EXPECT_EQ(flight.turbulenceIntensity, 3.0f);
    EXPECT_EQ(flight.turbulenceSpeed, 5.0f);
    EXPECT_TRUE(Shown(turbulence->explosionCam));
    EXPECT_FALSE(mapCanvas->enabled());
    EXPECT_FALSE(Shown(game->mainControlsCanvas->gameObject()));
    // Looks at 4.9 s and 5.1 s, around the five seconds for which the controls are withheld.
    rt.RunFor(4.9, 60);
    EXPECT_FALSE(Shown(game->mainControlsCanvas->gameObject()));
    rt.RunFor(0.2, 60);
    EXPECT_TRUE(Shown(game->mainControlsCanvas->gameObject()));
    EXPECT_TRUE(mapCanvas->enabled());
    EXPECT_FALSE(Shown(turbulence->explosionCam));
    // The damage stays.
    EXPECT_FALSE(turbulence->fans[0]->enabled());
    EXPECT_FALSE(Shown(turbulence->trails[0]));
    EXPECT_TRUE(Shown(turbulence->engineExplosion));
    // Only the view and the controls come back; the shaking keeps its full strength.
    EXPECT_EQ(flight.turbulenceIntensity, 3.0f);
}

// --- a crash once the level is won

TEST_F(Combat, ACrashDuringTheEndCutsceneShowsTheBlastButTheLevelStaysWon) {
    BuildChain(1, 5000.0f);
    GameObject* plane = SelectedPlane();
    auto* crash = plane->AddComponent<ExplosionManager>();
    crash->planeBody = MakeShown("Body", plane);
    crash->explosion = MakeShown("Blast", plane, false);
    crash->controls = game->controls;
    // The ending starts before the crash and runs on the crash component itself, so a crash that
    // stopped its own coroutines would also keep the complete panel from appearing.
    StartEndOfLevel(*crash);
    rt.RunFor(2.0, 60);
    GameObject* hill = MakeShown("Hill");
    hill->layer = ExplosionManager::kObstacleLayer;
    // The box is 4 high and centred 3 below the plane, so its top lies 1 unit beneath the plane's
    // position and a short fall brings them together.
    hill->transform.localPosition = plane->transform.position() - glm::vec3(0.0f, 3.0f, 0.0f);
    hill->AddComponent<BoxCollider>()->size = glm::vec3(100.0f, 4.0f, 100.0f);
    // Undoes the hold from BuildChain, so the plane can drop onto the hill.
    BodyOf(plane).useGravity = true;
    plane->GetComponent<FlightController>()->SetEnabled(true);
    rt.RunFor(3.0, 60);
    EXPECT_TRUE(Shown(crash->explosion));
    // Leaves the ending time to finish, 17 s after it began, so the panels show the final outcome.
    rt.RunFor(12.0, 60);
    EXPECT_TRUE(Shown(levelEnd->levelCompletePanel));
    EXPECT_FALSE(Shown(levelEnd->levelFailPanel));
}

}  // namespace
