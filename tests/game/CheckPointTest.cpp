/*
 * Builds a flight level, puts the plane into a checkpoint and checks what each kind of entry sets
 * off: a plain hand-over, a speed-bound finish, cut-scenes, and the spray, drop and capture
 * gameplays. A test hands its settings to Fly as a lambda, enters a volume with FlyInto and then
 * moves simulated time on with rt.RunFor. Deadlines are bracketed by one look shortly before and
 * one shortly after, so the waits inside a test add up and can't be reordered or changed singly.
 * Checkpoint 0 stands for the ones that lead on to another, checkpoint 2 for the one that ends the
 * level.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Log.h"
#include "tests/game/FlightSceneFixture.h"

namespace {

// Compares axis by axis, not by distance: with a tolerance of 0.1, an offset of 0.09 on all three
// axes passes although the points lie about 0.156 apart.
bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
    return glm::all(glm::epsilonEqual(a, b, tolerance));
}

// The helpers look their objects up afresh at each call, so they need a built scene but can also
// be used in listeners that run much later, as the spray and drop tests do.
class CheckPointTest : public FlightSceneFixture {
protected:
    // Builds level 0 with `configure` and runs until the flight has begun.
    void Fly(const std::function<void()>& configure = {}) {
        // The settings go in with the build, ahead of the first simulated second, so the
        // checkpoints already carry them when the flight starts.
        Build(configure);
        rt.RunFor(1.05);
    }
    // Runs the click listeners directly, without a pointer event.
    void Press() { gameplayEndButton->onClick.Invoke(); }
    // Follows a fixed path, first child and then that child's second child, so it depends on the
    // order in which the fixture creates a checkpoint's children.
    WaypointIndicator* IndicatorOf(int i) const {
        return CheckPointObject(0, i)->GetChild(0)->GetChild(1)->GetComponent<WaypointIndicator>();
    }
    // This component and the extinguisher below sit on the separate gameplay plane, not on the
    // plane the player has selected.
    DropGameplayManager& Drop() const { return *CheckPointPlane(0)->GetComponent<DropGameplayManager>(); }
    FireExtinguisherGameplay& Water() const {
        return *CheckPointPlane(0)->GetComponent<FireExtinguisherGameplay>();
    }
    // Both halves of the hand-over must hold. It is also false after half a hand-over, so tests
    // that expect none check the two objects separately.
    bool NextShownAndThisGone() const {
        return Shown(CheckPointObject(0, 1)) && !Shown(CheckPointObject(0, 0));
    }
};

TEST_F(CheckPointTest, APlainCheckPointShowsTheNextOneAndVanishesInTheFrameItIsEntered) {
    // No time is run between the entry and the checks, so a hand-over put off to a later moment
    // would fail here.
    Fly();
    FlyInto(CheckPointObject(0, 0));
    EXPECT_TRUE(NextShownAndThisGone());
    EXPECT_TRUE(MarkerOf(0, 0).removed());
    EXPECT_FALSE(IndicatorOf(0)->enabled());
    EXPECT_EQ(soundSource->clip(), checkPointChime);
    // The next checkpoint's marker has to survive, which catches a removal that takes more than
    // the entered one.
    EXPECT_FALSE(MarkerOf(0, 1).removed());
}

TEST_F(CheckPointTest, AColliderWithAnotherTagChangesNothing) {
    Fly();
    // The tag changes only after the flight has begun, so the build and the start still run with
    // the plane's usual one.
    SelectedPlane()->tag = "PlaneAI";
    FlyInto(CheckPointObject(0, 0));
    EXPECT_TRUE(Shown(CheckPointObject(0, 0)));
    EXPECT_FALSE(Shown(CheckPointObject(0, 1)));
    EXPECT_FALSE(MarkerOf(0, 0).removed());
    EXPECT_TRUE(IndicatorOf(0)->enabled());
}

TEST_F(CheckPointTest, TheEntryLogsItsCheckPointNumberWhenAsked) {
    // Stored ahead of the build so that level 1 is the one flown. The expected "LevelNo 1" also
    // shows that the stored index is logged without a shift.
    Prefs::SetInt(PrefKeys::LevelSelected, 1);
    Build([&] {
        Check(1, 0).hasAnalyticsLog = true;
        Check(1, 0).checkpointNoInAnalyticsLogging = 3;
    });
    rt.RunFor(1.05);
    FlyInto(CheckPointObject(1, 0));
    EXPECT_TRUE(Logged("Checkpoint_Collected", "Checkpoint_no==3", "LevelNo 1"));
}

TEST_F(CheckPointTest, AMissingReferenceEndsTheEntrySilently) {
    Fly([&] {
        Check(0, 0).nextCheckPoint = nullptr;
        Check(0, 0).hasAnalyticsLog = true;
    });
    // Capturing starts after Fly, so only lines from the entry itself are searched for errors, not
    // those of the setup.
    LogCapture log;
    FlyInto(CheckPointObject(0, 0));
    EXPECT_TRUE(Shown(CheckPointObject(0, 0)));  // hiding comes after the missing step
    // Logging is switched on above, so the absent line shows that the entry ended before it got
    // that far.
    EXPECT_FALSE(Logged("Checkpoint_Collected", "Checkpoint_no==0", "LevelNo 0"));
    for (const LogLine& line : log.Lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.channel << ": " << line.text;
}

TEST_F(CheckPointTest, AFinalSpeedCheckPointCompletesOnlyOnceThePlaneIsSlowInsideIt) {
    Fly([&] {
        // Shown by hand so the plane can enter it without collecting checkpoints 0 and 1 first.
        CheckPointObject(0, 2)->SetActive(true);
        Check(0, 2).hasFinalSpeed = true;
        Check(0, 2).finalSpeed = 10.0f;
    });
    GameObject* last = CheckPointObject(0, 2);
    // Remembered because the final check is relative: the rig must move by 30 once, while four
    // slow frames inside the volume give a repeated offset four chances to show.
    const float rigZ = game->endingCutscene->transform.localPosition.z;
    for (int pass = 0; pass < 2; ++pass) {  // entering too fast, leaving and coming back too fast
        SetForwardSpeed(30.0f);
        FlyInto(last);
        for (int frame = 0; frame < 3; ++frame) {
            // Position and speed are both set again before each step: the first keeps the plane
            // inside the volume, the second keeps it at 30, well over the limit of 10, whatever
            // the flight did to it in the step before.
            SelectedPlane()->transform.SetPosition(last->transform.position());
            SetForwardSpeed(30.0f);
            rt.Step(Time::fixedDeltaTime);
        }
        EXPECT_FALSE(Check(0, 2).IsLevelCompleted);
        EXPECT_FALSE(game->isLevelCompleted);
        FlyAway();
    }
    EXPECT_TRUE(Shown(last->GetChild(0)));  // the slow pass, not the entry, ends this level

    for (int frame = 0; frame < 4; ++frame) {  // slowed down inside: completes once
        SelectedPlane()->transform.SetPosition(last->transform.position());
        // 8 is below the limit of 10, and the plane has been put inside the volume again, so both
        // conditions for completing now hold.
        SetForwardSpeed(8.0f);
        rt.Step(Time::fixedDeltaTime);
    }
    EXPECT_TRUE(Check(0, 2).IsLevelCompleted);
    EXPECT_TRUE(Check(0, 2).isOffsetApplied);
    EXPECT_TRUE(game->isLevelCompleted);
    EXPECT_FLOAT_EQ(game->endingCutscene->transform.localPosition.z, rigZ + 30.0f);
}

TEST_F(CheckPointTest, TheLastPlainCheckPointHandsOverToTheEndCutsceneAndIsHiddenAtTheVeryEnd) {
    // Hiding happens in two stages here: the first child goes at the entry, the whole object only
    // once the complete panel is up.
    Fly([&] { CheckPointObject(0, 2)->SetActive(true); });
    FlyInto(CheckPointObject(0, 2));
    EXPECT_TRUE(Check(0, 2).IsLevelCompleted);
    EXPECT_TRUE(game->isLevelCompleted);
    EXPECT_TRUE(MarkerOf(0, 2).removed());
    EXPECT_FALSE(Shown(CheckPointObject(0, 2)->GetChild(0)));
    EXPECT_TRUE(Shown(CheckPointObject(0, 2)));  // it hosts the end cut-scene
    rt.RunFor(9.3);
    EXPECT_TRUE(Shown(levelEnd->levelCompletePanel));
    EXPECT_FALSE(Shown(CheckPointObject(0, 2)));
}

// The parameter says whether the scene has an ads manager, which shifts the moment the complete
// panel appears.
class CheckPointEndingTest : public CheckPointTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CheckPointEndingTest, ALastCheckPointsOwnEndingCutsceneCompletesTheLevelWhenItHasPlayed) {
    // Set before Fly, so the choice is in place when the scene is built.
    withAdsManager = GetParam();
    GameObject* ending = nullptr;
    Fly([&] {
        CheckPointObject(0, 2)->SetActive(true);
        ending = GameObject::Create("OwnEnding");
        // Starts hidden, so finding it shown after the entry proves that the entry switched it on.
        ending->SetActive(false);
        Check(0, 2).hasEndngCutscene = true;
        Check(0, 2).endingCutscene = ending;
        Check(0, 2).endingCutsceneLength = 4.0f;
    });
    FlyInto(CheckPointObject(0, 2));
    EXPECT_TRUE(Shown(ending));
    EXPECT_FALSE(Shown(SelectedPlane()));
    // 3.9 s is just short of the 4 s ending. The next wait reaches 4.02 s without ads, or 4.15 s
    // with them, where the panel is due at about 4.1 s.
    rt.RunFor(3.9);
    EXPECT_FALSE(Shown(levelEnd->levelCompletePanel));
    rt.RunFor(GetParam() ? 0.25 : 0.12);  // with an ads manager, the interstitial's 0.1 s wait first
    EXPECT_TRUE(Shown(levelEnd->levelCompletePanel));
    EXPECT_FALSE(Shown(ending));
    EXPECT_FALSE(game->isLevelCompleted);  // this ending does not pass through the common one
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAds, CheckPointEndingTest, ::testing::Bool());

TEST_F(CheckPointTest, ACheckPointCutsceneStopsThePlaneAndPutsItOnTheSecondSpawnPointAfterwards) {
    Fly([&] {
        Check(0, 0).hasCheckPointCutscene = true;
        Check(0, 0).checkPointCutscene = Level(0).startingCutscene;
        Check(0, 0).checkpointCutsceneLength = 3.0f;
    });
    FlightController& controller = *SelectedPlane()->GetComponent<FlightController>();
    // Doubling the speed first makes the later reset visible. The assertion below confirms the
    // raised power, as otherwise the comparison with oneXSpeed could pass without any reset.
    speedButtons[1]->onClick.Invoke();  // flying at 2x
    ASSERT_GT(controller.maximumEnginePower, SelectedPlane()->GetComponent<SpeedMultiplyer>()->oneXSpeed);
    FlyInto(CheckPointObject(0, 0));
    EXPECT_FALSE(Shown(SelectedPlane()));
    EXPECT_TRUE(Shown(Level(0).startingCutscene));
    EXPECT_FLOAT_EQ(game->brakeButton->value(), 0.0f);
    EXPECT_EQ(BodyOf(SelectedPlane()).velocity, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(controller.forwardSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(controller.maximumEnginePower,
                    SelectedPlane()->GetComponent<SpeedMultiplyer>()->oneXSpeed);
    EXPECT_TRUE(Shown(CheckPointObject(0, 0)));

    // The two waits end at 2.9 s and 3.05 s, on either side of the 3 s cut-scene.
    rt.RunFor(2.9);
    EXPECT_FALSE(Shown(SelectedPlane()));
    rt.RunFor(0.15);
    EXPECT_FALSE(Shown(Level(0).startingCutscene));
    EXPECT_TRUE(Shown(SelectedPlane()));
    // The wide tolerance of 0.1 leaves room for movement between the plane's return and this look.
    EXPECT_TRUE(
        Near(SelectedPlane()->transform.position(), Level(0).SecondSpawnPoint->transform.position(), 0.1f));
    EXPECT_TRUE(NextShownAndThisGone());
}

TEST_F(CheckPointTest, SprayDrainsTheFillBarForTenSecondsThenFadesForAboutThreeBeforeTheNextCheckPoint) {
    ParticleSystem* fire = nullptr;
    Fly([&] {
        Check(0, 0).hasCheckpointGameplay = true;
        Check(0, 0).currentGameplay = gameplayType::spray;
        fire = GameObject::Create("Fire")->AddComponent<ParticleSystem>();
        fire->startSize = 4.0f;
        Check(0, 0).particlesToPlay = {fire};
        Level(0).hasSlider = true;
    });
    // The listener starts the spray on the gameplay plane; Water() is resolved at the press, not
    // here.
    gameplayEndButton->onClick.AddPersistentListener([this] { Water().StartExterminatingFire(); });
    FlyInto(CheckPointObject(0, 0));
    // With its collider off, the checkpoint can stay shown throughout the gameplay without being
    // entered a second time.
    EXPECT_FALSE(CheckPointObject(0, 0)->GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(Shown(SelectedPlane()));
    EXPECT_TRUE(Shown(CheckPointPlane(0)));
    EXPECT_TRUE(Near(CheckPointPlane(0)->transform.position(),
                     Check(0, 0).checkpointGameplayPos->transform.position()));
    EXPECT_EQ(Check(0, 0).gameplayEndButton.get(), gameplayEndButton);
    EXPECT_TRUE(Shown(CheckPointObject(0, 0)));

    Slider& bar = *Level(0).levelSlider;
    Press();
    EXPECT_FALSE(Shown(gameplayEndButton->gameObject()));  // the spray control hides itself
    EXPECT_TRUE(Water().waterSprayParticle->isPlaying());
    // The bar falls evenly from 1 to 0 in ten seconds, so half is left after five. The tolerance
    // of 0.03 equals 0.3 s of draining.
    rt.RunFor(5.0);
    EXPECT_NEAR(bar.value(), 0.5f, 0.03f);
    // This is the sound clip of that name, not the gameplay type set above.
    EXPECT_EQ(soundSource->clip(), spray);
    EXPECT_TRUE(soundSource->loop());
    // 10.1 s after the press: the bar is empty, the fire has shrunk from 4 to almost nothing and
    // the fade has begun.
    rt.RunFor(5.1);
    EXPECT_NEAR(bar.value(), 0.0f, 1e-4f);
    EXPECT_LT(fire->startSize, 0.05f);
    EXPECT_TRUE(Shown(game->mainFader));
    EXPECT_FALSE(soundSource->isPlaying());

    rt.RunFor(2.7);  // 12.8 s after the press: still fading
    EXPECT_TRUE(Shown(CheckPointObject(0, 0)));
    // Ends at 13.2 s, so the return must fall between 12.8 s and here. The bar is full again for
    // another spray.
    rt.RunFor(0.4);
    EXPECT_TRUE(NextShownAndThisGone());
    EXPECT_FLOAT_EQ(bar.value(), 1.0f);
    EXPECT_FALSE(Shown(game->mainFader));
    EXPECT_TRUE(Shown(SelectedPlane()));
    EXPECT_FALSE(Shown(CheckPointPlane(0)));
    EXPECT_TRUE(Shown(gameplayEndButton->gameObject()));  // back for the next spray
    // A listener left behind would run again at the next checkpoint's press.
    EXPECT_EQ(gameplayEndButton->onClick.listenerCount(), 0);
}

TEST_F(CheckPointTest, DropFadesFiveSecondsAfterThePressAndBringsThePlaneBackAtEight) {
    Fly([&] {
        Check(0, 0).hasCheckpointGameplay = true;
        Check(0, 0).currentGameplay = gameplayType::dropGameplay;
    });
    gameplayEndButton->onClick.AddPersistentListener([this] { Drop().DropBox(); });
    FlyInto(CheckPointObject(0, 0));
    EXPECT_TRUE(Shown(CheckPointPlane(0)));
    Press();
    EXPECT_EQ(Drop().cam->priority, 15);
    EXPECT_TRUE(Shown(Drop().parachutes.at(0)));
    EXPECT_TRUE(Drop().box->GetComponent<Tween>()->isPlaying());
    EXPECT_FALSE(Shown(gameplayEndButton->gameObject()));

    // The fade is due at 5 s, looked for at 4.95 s and 5.05 s; the return is due at 8 s, looked
    // for at 7.95 s and 8.05 s.
    rt.RunFor(4.95);
    EXPECT_FALSE(Shown(game->mainFader));
    rt.RunFor(0.1);
    EXPECT_TRUE(Shown(game->mainFader));
    rt.RunFor(2.9);  // 7.95 s
    EXPECT_FALSE(Shown(SelectedPlane()));
    EXPECT_TRUE(Shown(CheckPointObject(0, 0)));
    rt.RunFor(0.1);
    EXPECT_TRUE(Shown(SelectedPlane()));
    EXPECT_TRUE(NextShownAndThisGone());
    // Hiding the gameplay plane put the drop back.
    EXPECT_EQ(Drop().cam->priority, 0);
    // Reads the parachute's own flag, so a hidden parent can't make this pass.
    EXPECT_FALSE(Drop().parachutes.at(0)->activeSelf());
    EXPECT_TRUE(Shown(gameplayEndButton->gameObject()));
}

TEST_F(CheckPointTest, CaptureFadesAtFourSecondsHidesThePhotoAtFiveAndBringsThePlaneBackAtSeven) {
    Fly([&] {
        Check(0, 0).hasCheckpointGameplay = true;
        Check(0, 0).currentGameplay = gameplayType::capture;
    });
    VirtualCamera& captureCam = *Level(0).captureCamera->GetComponent<VirtualCamera>();
    FlyInto(CheckPointObject(0, 0));
    EXPECT_FALSE(Shown(SelectedPlane()));
    // Unlike spray and drop, a capture shows neither plane: the raised priority of the capture
    // camera provides the view.
    EXPECT_FALSE(Shown(CheckPointPlane(0)));
    EXPECT_TRUE(Shown(game->realMainCam->gameObject()));
    EXPECT_EQ(captureCam.priority, 12);
    EXPECT_TRUE(Shown(Level(0).captureScreen));
    Check(0, 0).EndCheckPointGameplay();  // no button ends a capture

    // Three deadlines are counted from the call above: 4 s for the fade, 5 s for the photo screen
    // and 7 s for the plane, each checked 0.05 s before and after.
    rt.RunFor(3.95);
    EXPECT_FALSE(Shown(game->mainFader));
    rt.RunFor(0.1);
    EXPECT_TRUE(Shown(game->mainFader));
    rt.RunFor(0.9);  // 4.95 s
    EXPECT_TRUE(Shown(Level(0).captureScreen));
    rt.RunFor(0.1);
    EXPECT_FALSE(Shown(Level(0).captureScreen));
    EXPECT_EQ(captureCam.priority, 0);
    rt.RunFor(1.9);  // 6.95 s
    EXPECT_FALSE(Shown(SelectedPlane()));
    rt.RunFor(0.1);
    EXPECT_TRUE(Shown(SelectedPlane()));
    EXPECT_TRUE(NextShownAndThisGone());
}

TEST_F(CheckPointTest, ALastDropCheckPointEndsTheLevelAfterItsFade) {
    Fly([&] {
        CheckPointObject(0, 2)->SetActive(true);
        Check(0, 2).hasCheckpointGameplay = true;
        // No drop listener is added, so the press only ends the gameplay and the timing below is
        // the checkpoint's own.
        Check(0, 2).currentGameplay = gameplayType::dropGameplay;
    });
    FlyInto(CheckPointObject(0, 2));
    // Two flags are involved: the checkpoint's is set at the entry, the game's only when the fade
    // is over, between 6.95 s and 7.05 s after the press.
    EXPECT_TRUE(Check(0, 2).IsLevelCompleted);
    EXPECT_FALSE(game->isLevelCompleted);
    Press();
    rt.RunFor(6.95);
    EXPECT_FALSE(game->isLevelCompleted);
    rt.RunFor(0.1);
    EXPECT_TRUE(game->isLevelCompleted);
    EXPECT_TRUE(Shown(SelectedPlane()));
    EXPECT_FALSE(Shown(CheckPointPlane(0)));
    EXPECT_EQ(gameplayEndButton->onClick.listenerCount(), 0);
    rt.RunFor(9.3);
    EXPECT_TRUE(Shown(levelEnd->levelCompletePanel));
}

}  // namespace
