/*
 * Tests of what happens at the end of a flight: paying and doubling the reward, unlocking and
 * choosing the next level, failing after a delay, and pausing. Each group has its own fixture on
 * top of the shared scene, which stores the values the group needs before building. Delays are
 * checked from both sides, once shortly before the expected moment and once shortly after. Stored
 * values change at once, while a scene load is seen one frame later, so the tests run a frame
 * before they look at the loads. Since one controller accepts one level end, a test that needs
 * several builds a new controller for each.
 */
#include "game/flight/LevelCompleteFailManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"
#include "game/foundation/Coins.h"

#include "tests/game/LevelCompleteFailManagerScene.h"

namespace levelend {
namespace {

class LevelEndComplete : public LevelEndScene {};

// Completing level 4 adds 500 to 1000 and raises LevelLocked from 4 to 5. Doubling then pays the
// same 500 once more, so the balance becomes 2000 while the current reward reads 1000.
TEST_F(LevelEndComplete, PaysTheRewardUnlocksTheNextLevelAndDoublesOnce) {
    Prefs::SetInt(PrefKeys::LevelSelected, 4);
    Prefs::SetInt(PrefKeys::LevelLocked, 4);
    Prefs::SetInt(PrefKeys::Cash, 1000);
    Build();
    // Written out so that the sums below can be read here; the scene's table gives level 4 the
    // same 500.
    manager->levelCompleteRewards[4] = 500;
    rt.RunFrames(1);

    manager->LevelComplete();
    EXPECT_EQ(manager->levelCompleteCurrentRewardText->text, "500");
    EXPECT_EQ(manager->levelCompleteTotalRewardText->text, "1500");
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Cash), 1500);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::LevelLocked), 5);
    EXPECT_TRUE(manager->levelCompletePanel->activeSelf());
    EXPECT_TRUE(ads->wantsLeftBanner() && ads->wantsRightBanner());
    EXPECT_FALSE(ads->wantsMREC());
    EXPECT_TRUE(Logged("LevelProgression", "LevelCompleted", "LevelNo 4"));

    // Called directly in place of a finished video, since no video can be shown without a network.
    manager->DoubleRewardForAdsManager();
    EXPECT_EQ(manager->levelCompleteCurrentRewardText->text, "1000");
    EXPECT_EQ(manager->levelCompleteTotalRewardText->text, "2000");
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Cash), 2000);
    // With the button hidden the player cannot ask to double the same reward again.
    EXPECT_FALSE(manager->rewardButton->activeSelf());
    EXPECT_TRUE(popUp->popUpPanel->activeSelf());
    EXPECT_EQ(popUp->heading->text, "CONGRATULATION");
    EXPECT_EQ(popUp->message->text, "YOUR REWARD HAVE BEEN DOUBLED");
    EXPECT_TRUE(popUp->CloseButtonSimple->activeSelf());
    EXPECT_FALSE(popUp->CloseButtonDailyReward->activeSelf());
}

TEST_F(LevelEndComplete, RaisesTheUnlockOnlyForTheNewestLevelAndNeverPast23) {
    struct Case {
        int selected, locked, expectedLocked;
    };
    // Level 22 unlocks 23, while level 23 has no level after it and leaves 23. Replaying level 5
    // with 9 already reached must not pull the value back to 6. Level 0 on a new profile gives 1.
    for (const Case& c : {Case{22, 22, 23}, Case{23, 23, 23}, Case{5, 9, 9}, Case{0, 0, 1}}) {
        SCOPED_TRACE("level " + std::to_string(c.selected) + " with LevelLocked " + std::to_string(c.locked));
        Prefs::SetInt(PrefKeys::LevelSelected, c.selected);
        Prefs::SetInt(PrefKeys::LevelLocked, c.locked);
        // Reset for each case, so the balance afterwards equals the reward of that one level.
        Prefs::SetInt(PrefKeys::Cash, 0);
        // The first case builds the whole scene. Later cases replace the level end alone and keep
        // the planes and services.
        if (!manager) {
            Build();
        } else {  // one level end per flight: each case flies its own
            // The frame after this lets the old controller go before the new one is built, and the
            // new one starts with no level end shown.
            Destroy(manager->gameObject());
            rt.RunFrames(1);
            Runtime::BuildScope scope(rt);
            BuildLevelEnd();
        }
        manager->LevelComplete();
        EXPECT_EQ(Prefs::GetInt(PrefKeys::LevelLocked), c.expectedLocked);
        EXPECT_EQ(Prefs::GetInt(PrefKeys::Cash), manager->levelCompleteRewards[c.selected]);
    }
}

// The plain sum would be 150 above the largest int, and signed overflow is undefined in C++. The
// balance must stop at the limit, and the doubling that follows must leave it there.
TEST_F(LevelEndComplete, ABalanceNearTheLimitStaysAtTheLimit) {
    constexpr int kMax = std::numeric_limits<int>::max();
    Prefs::SetInt(PrefKeys::LevelSelected, 4);
    Prefs::SetInt(PrefKeys::Cash, kMax - 100);
    Build();
    manager->levelCompleteRewards[4] = 250;
    rt.RunFrames(1);
    manager->LevelComplete();
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Cash), kMax);
    manager->DoubleRewardForAdsManager();
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Cash), kMax);
    EXPECT_EQ(manager->levelCompleteTotalRewardText->text, std::to_string(kMax));
}

// Checks the addition by itself, with no scene.
TEST(Coins, AddingSaturatesAtBothEnds) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case {
        int balance, amount, expected;
    };
    // The second case would pass the top by 150 and the fourth would pass the bottom by 5, so both
    // clamp. The last one shows that a balance at the limit can still go down.
    for (const Case& c : {Case{1000, 500, 1500}, Case{kMax - 100, 250, kMax}, Case{kMax, kMax, kMax},
                          Case{kMin + 5, -10, kMin}, Case{kMax, -1, kMax - 1}})
        EXPECT_EQ(Coins::Add(c.balance, c.amount), c.expected) << c.balance << " + " << c.amount;
}

// Both calls are made at the same moment, so the clip must still be set after 2.9 seconds and be
// gone after 3.1.
TEST_F(LevelEndComplete, TheLevelCompleteSoundStopsThreeSecondsLater) {
    Build();
    rt.RunFrames(1);
    manager->StopSoundWhenComplete();
    manager->LevelComplete();
    EXPECT_EQ(soundSource->clip(), complete);
    rt.RunFor(2.9);
    EXPECT_EQ(soundSource->clip(), complete);
    rt.RunFor(0.2);
    EXPECT_EQ(soundSource->clip(), nullptr);
}

// This is the request that the button makes, unlike DoubleRewardForAdsManager, which pays. With no
// video to watch, the balance stays at 300 and the button stays for another try.
TEST_F(LevelEndComplete, AskingToDoubleWithoutAVideoPaysNothing) {
    Prefs::SetInt(PrefKeys::Cash, 300);
    Build();
    rt.RunFrames(1);
    manager->DoubleRewardForLevelComplete();
    // Gives a delayed ad callback time to arrive, so that a late payment would be seen too.
    rt.RunFor(2.0);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Cash), 300);
    EXPECT_TRUE(manager->rewardButton->activeSelf());
}

class LevelEndNextLevel : public LevelEndScene {
protected:
    // Level 5 asks for a Fighter; the selected plane 0 is a Racer.
    void BuildFighterLevel(std::initializer_list<int> fighters) {
        // The argument lists the planes that become Fighters. With 0 in it, the selected plane
        // itself fits level 5; with an empty list no plane does. Ownership of planes other than 0
        // is left to the test, which stores it before this call.
        planeTypesByIndex.assign(kPlanes, planeTypes::Racer);
        for (int i : fighters)
            planeTypesByIndex[i] = planeTypes::Fighter;
        levelTypesByIndex.assign(kLevels, planeTypes::Normal);
        levelTypesByIndex[5] = planeTypes::Fighter;
        // One below the Fighter level, so that NextLevel moves on to level 5.
        Prefs::SetInt(PrefKeys::LevelSelected, 4);
        Prefs::SetInt(PrefKeys::PlaneSelected, 0);
        Prefs::SetInt(PrefKeys::PlaneUnlocked(0), 1);
        Build();
        rt.RunFrames(1);
    }
};

// Level 23 is the last of 24, so the next index wraps to 0. Level 0 accepts the Racer, and plane 3
// must therefore stay selected.
TEST_F(LevelEndNextLevel, AfterTheLastLevelComesLevelZeroWithTheSamePlane) {
    Prefs::SetInt(PrefKeys::LevelSelected, 23);
    Prefs::SetInt(PrefKeys::LevelLocked, 23);
    Prefs::SetInt(PrefKeys::PlaneSelected, 3);
    Build();
    rt.RunFrames(1);
    manager->LevelComplete();
    EXPECT_EQ(Prefs::GetInt(PrefKeys::LevelLocked), 23);
    manager->NextLevel();
    // Checked before a frame has run: the new level has to be stored by the time the scene loads
    // again.
    EXPECT_EQ(Prefs::GetInt(PrefKeys::LevelSelected), 0);
    rt.RunFrames(1);
    EXPECT_EQ(loads, std::vector<std::string>{"MainGame"});
    EXPECT_EQ(Prefs::GetInt(PrefKeys::PlaneSelected), 3);
}

// LevelLocked is 2, far below the level being flown, and the step from 7 to 8 is still made.
TEST_F(LevelEndNextLevel, DoesNotConsultTheUnlockedLevel) {
    Prefs::SetInt(PrefKeys::LevelSelected, 7);
    Prefs::SetInt(PrefKeys::LevelLocked, 2);
    Build();
    manager->NextLevel();
    EXPECT_EQ(Prefs::GetInt(PrefKeys::LevelSelected), 8);
}

// Plane 2 is a Fighter but not owned, so no scene is loaded and the loading panel has to go away
// by itself, between 2.9 and 3.1 seconds after the press.
TEST_F(LevelEndNextLevel, TheLoadingPanelHidesAfterThreeSecondsWhenTheSceneStays) {
    BuildFighterLevel({2});
    // Switched on first, since the last expectation would otherwise hold without NextLevel doing
    // anything.
    ads->ShowMREC();
    manager->NextLevel();
    EXPECT_TRUE(spawnItems->loadingPanel->activeSelf());
    rt.RunFor(2.9);
    EXPECT_TRUE(spawnItems->loadingPanel->activeSelf());
    rt.RunFor(0.2);
    EXPECT_FALSE(spawnItems->loadingPanel->activeSelf());
    EXPECT_FALSE(ads->wantsMREC());
}

// Both 0 and 2 are Fighters and 0 is already selected, so no search for another plane may change
// the selection.
TEST_F(LevelEndNextLevel, APlaneOfTheRequiredTypeFliesOnWithoutAnyChange) {
    BuildFighterLevel({0, 2});
    manager->NextLevel();
    rt.RunFrames(1);
    EXPECT_EQ(loads, std::vector<std::string>{"MainGame"});
    EXPECT_EQ(Prefs::GetInt(PrefKeys::PlaneSelected), 0);
}

// Planes 2 and 5 both fit and are both owned. The later one wins, so the selection goes from 0 to
// 5 and not to 2.
TEST_F(LevelEndNextLevel, SwitchesToTheLastOwnedPlaneOfTheRequiredType) {
    Prefs::SetInt(PrefKeys::PlaneUnlocked(2), 1);
    Prefs::SetInt(PrefKeys::PlaneUnlocked(5), 1);
    BuildFighterLevel({2, 5});
    manager->NextLevel();
    EXPECT_EQ(Prefs::GetInt(PrefKeys::LevelSelected), 5);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::PlaneSelected), 5);
    EXPECT_FALSE(manager->alertPanel->activeSelf());
    rt.RunFrames(1);
    EXPECT_EQ(loads, std::vector<std::string>{"MainGame"});
}

// Planes 2 and 5 have the type but neither is owned. The alert comes up, no scene loads and plane
// 0 stays selected.
TEST_F(LevelEndNextLevel, WithoutAnOwnedPlaneOfTheTypeTheAlertOffersTheFirstLockedOne) {
    BuildFighterLevel({2, 5});
    manager->NextLevel();
    rt.RunFrames(1);
    EXPECT_TRUE(manager->alertPanel->activeSelf());
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(Prefs::GetInt(PrefKeys::PlaneSelected), 0);
    // Exactly one listener: a second one would make a single press act twice.
    EXPECT_EQ(alertButton->onClick.listenerCount(), 1);
    // The offer pays only through a video: without one the selection stays.
    alertButton->onClick.Invoke();
    rt.RunFor(2.0);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(Prefs::GetInt(PrefKeys::PlaneSelected), 0);
}

// The trial mark is stored for plane 2 but its unlock is not. The search must go by the unlock
// alone, so the result is the alert, as if there were no trial.
TEST_F(LevelEndNextLevel, APlaneOnTrialFromTheMenuIsNotOwned) {
    Prefs::SetInt(PrefKeys::PlaneTrialer(2), 1);
    BuildFighterLevel({2});
    manager->NextLevel();
    rt.RunFrames(1);
    EXPECT_TRUE(manager->alertPanel->activeSelf());
    EXPECT_EQ(Prefs::GetInt(PrefKeys::PlaneSelected), 0);
    EXPECT_TRUE(loads.empty());
}

// With no Fighter among the planes there is nothing to switch to and nothing to offer, so neither
// the alert nor a load may follow.
TEST_F(LevelEndNextLevel, WhenNoPlaneHasTheTypeTheCompletePanelStays) {
    BuildFighterLevel({});
    // Shown by hand because this test doesn't call LevelComplete.
    manager->levelCompletePanel->SetActive(true);
    manager->NextLevel();
    rt.RunFrames(1);
    EXPECT_FALSE(manager->alertPanel->activeSelf());
    EXPECT_TRUE(manager->levelCompletePanel->activeSelf());
    EXPECT_TRUE(loads.empty());
}

// Calls the reward step directly for plane 2 after the alert. The plane is selected and the scene
// loads, but PlaneUnlocked stays 0, so the trial does not turn into ownership.
TEST_F(LevelEndNextLevel, TheTrialRewardFliesTheNextLevelWithThatPlane) {
    BuildFighterLevel({2, 5});
    manager->NextLevel();
    manager->StartPlaneTrialPeriod(2);
    rt.RunFrames(1);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::PlaneSelected), 2);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::PlaneUnlocked(2)), 0);
    EXPECT_EQ(loads, std::vector<std::string>{"MainGame"});
}

// One way out of the scene. The name becomes the end of the test's name, and scene is the single
// load expected.
struct ButtonCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*press)(LevelCompleteFailManager&);
    const char* scene;
};

class LevelEndButtons : public LevelEndScene, public ::testing::WithParamInterface<ButtonCase> {};

// Replay and both ways home share these effects: the click sound, the large ad off, both side
// banners on and one scene load. None of them may change the selected level.
TEST_P(LevelEndButtons, LeaveTheSceneForTheirDestinationWithTheBannersOn) {
    Prefs::SetInt(PrefKeys::LevelSelected, 6);
    Build();
    rt.RunFrames(1);
    // Turned on first so that the press has something to turn off.
    ads->ShowMREC();
    GetParam().press(*manager);
    EXPECT_EQ(soundSource->clip(), click);
    EXPECT_FALSE(ads->wantsMREC());
    EXPECT_TRUE(ads->wantsLeftBanner() && ads->wantsRightBanner());
    rt.RunFrames(1);
    EXPECT_EQ(loads, std::vector<std::string>{GetParam().scene});
    EXPECT_EQ(Prefs::GetInt(PrefKeys::LevelSelected), 6);
}

INSTANTIATE_TEST_SUITE_P(
    LevelEnd, LevelEndButtons,
    ::testing::Values(ButtonCase{"Replay", [](LevelCompleteFailManager& m) { m.ReplayLevel(); }, "MainGame"},
                      ButtonCase{"Home", [](LevelCompleteFailManager& m) { m.Home(); }, "Garage"},
                      ButtonCase{"HomeToUnlock",
                                 [](LevelCompleteFailManager& m) { m.GotoHomeToUnlockPlane(); }, "Garage"}),
    [](const auto& info) { return std::string(info.param.name); });

class LevelEndFailure : public LevelEndScene {
protected:
    // Hides the base SetUp, so it has to call it first. The values 750 and 3 come back in the
    // failure panel's total and in the logged level.
    void SetUp() override {
        LevelEndScene::SetUp();
        Prefs::SetInt(PrefKeys::Cash, 750);
        Prefs::SetInt(PrefKeys::LevelSelected, 3);
        Build();
        rt.RunFrames(1);
    }
    // Reads the panel's own flag, which doesn't depend on whether its parent is shown.
    bool Failed() const { return manager->levelFailPanel->activeSelf(); }
};

// Nothing happens at 3.9 seconds and the plane still flies. By 4.1 the panel is up, the plane is
// hidden and the AI engines are off.
TEST_F(LevelEndFailure, FailsFourSecondsAfterTheRequest) {
    requester->RequestFail();
    rt.RunFor(3.9);
    EXPECT_FALSE(Failed());
    EXPECT_TRUE(SelectedPlane()->activeSelf());
    rt.RunFor(0.2);
    EXPECT_TRUE(Failed());
    EXPECT_FALSE(SelectedPlane()->activeSelf());
    EXPECT_EQ(manager->levelFailTotalRewardText->text, "750");
    EXPECT_EQ(soundSource->clip(), fail);
    EXPECT_TRUE(Logged("LevelProgression", "LevelFail", "LevelNo 3"));
    // The AI planes stay in the scene after the failure, so their sound is switched off at the
    // source.
    EXPECT_FALSE(EngineOf(aiPlane)->enabled());
    EXPECT_FALSE(EngineOf(aiJet)->enabled());
}

// Calls LevelFail directly, without the four-second wait. The cover is still up at 0.05 seconds
// and gone at 0.15, when the callback for the missing ad has come.
TEST_F(LevelEndFailure, TheFailCoverHidesWhenTheInterstitialFlowEnds) {
    manager->LevelFail();
    EXPECT_TRUE(game->LoadingPanel->activeSelf());
    rt.RunFor(0.05);
    EXPECT_TRUE(game->LoadingPanel->activeSelf());
    rt.RunFor(0.1);
    EXPECT_FALSE(game->LoadingPanel->activeSelf());
}

// The flag is already set when the request is made, so the request is refused. Five seconds is
// longer than the four-second delay, so a late failure would be caught.
TEST_F(LevelEndFailure, ARequestAfterTheEndCutsceneBeganDoesNothing) {
    game->isLevelCompleted = true;
    requester->RequestFail();
    rt.RunFor(5.0);
    EXPECT_FALSE(Failed());
    EXPECT_TRUE(SelectedPlane()->activeSelf());
    EXPECT_EQ(CountLogged("LevelFail"), 0);
}

// The flag is read when the request is made and not again after the wait. Set at 1.0 seconds, it
// does not stop the failure, which is there at 4.1.
TEST_F(LevelEndFailure, ARequestBeforeTheEndCutsceneFailsEvenIfItBeginsMeanwhile) {
    requester->RequestFail();
    rt.RunFor(1.0);
    game->isLevelCompleted = true;
    rt.RunFor(3.1);
    EXPECT_TRUE(Failed());
    EXPECT_FALSE(SelectedPlane()->activeSelf());
}

// One level end per flight: whichever panel shows first stands, and nothing is paid after a failure.
TEST_F(LevelEndFailure, AFailureShownFirstKeepsTheCompletionAway) {
    // The balance before the failure, to compare with after the refused completion.
    const int cash = Prefs::GetInt(PrefKeys::Cash);
    requester->RequestFail();
    rt.RunFor(1.0);
    game->isLevelCompleted = true;  // the end cut-scene begins while the wait runs
    rt.RunFor(3.1);
    ASSERT_TRUE(Failed());
    manager->LevelComplete();  // the cut-scene's interstitial ends
    EXPECT_FALSE(manager->levelCompletePanel->activeSelf());
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Cash), cash);
    EXPECT_EQ(CountLogged("LevelCompleted"), 0);
}

// The mirror case: the completion is shown first, so LevelFail must return without its panel and
// without an event.
TEST_F(LevelEndFailure, ACompletionShownFirstKeepsTheFailureAway) {
    manager->LevelComplete();
    manager->LevelFail();
    EXPECT_TRUE(manager->levelCompletePanel->activeSelf());
    EXPECT_FALSE(Failed());
    EXPECT_EQ(CountLogged("LevelFail"), 0);
}

TEST_F(LevelEndFailure, AMissingPieceEndsTheFailPanelQuietlyWithADebugLine) {
    // Must exist before LevelFail is called, because it collects the lines written from here on.
    LogCapture log;
    manager->levelFailTotalRewardText = nullptr;
    manager->LevelFail();
    // The text is filled in before the panel is shown, so a missing text leaves the panel hidden.
    EXPECT_FALSE(Failed()) << "the steps after the missing text are skipped";
    bool said = false;
    for (const LogLine& line : log.Lines())
        said = said ||
               (line.level == LogLevel::Debug && line.text.find("missing reference") != std::string::npos);
    EXPECT_TRUE(said);
}

// The delay counts game time. Two seconds pass before the pause, the ten seconds during it add
// nothing, and after the resume 1.9 more make 3.9 and a further 0.2 make 4.1.
TEST_F(LevelEndFailure, APauseHoldsTheDelay) {
    requester->RequestFail();
    rt.RunFor(2.0);
    manager->PauseGame();
    rt.RunFor(10.0);
    EXPECT_FALSE(Failed());
    manager->ResumeGame();
    rt.RunFor(1.9);
    EXPECT_FALSE(Failed());
    rt.RunFor(0.2);
    EXPECT_TRUE(Failed());
}

// The wait is hosted by the requester and ends with it. Five seconds pass in total, one more than
// the delay, and no failure follows.
TEST_F(LevelEndFailure, HidingTheRequesterDropsTheRequest) {
    requester->RequestFail();
    rt.RunFor(1.0);
    requester->gameObject()->SetActive(false);
    rt.RunFor(4.0);
    // The plane and the log are checked because they lie outside the hidden object.
    EXPECT_TRUE(SelectedPlane()->activeSelf());
    EXPECT_EQ(CountLogged("LevelFail"), 0);
}

class LevelEndPause : public LevelEndScene {
protected:
    void SetUp() override {
        LevelEndScene::SetUp();
        Build();
        rt.RunFrames(1);
    }
};

// The time scale is 0 from the first moment, so the tenth of a second must be counted in unscaled
// time; in game time the cover would stay up for good.
TEST_F(LevelEndPause, WithoutANetworkThePanelFollowsTheCoverAfterATenthOfASecond) {
    manager->PauseGame();
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(manager->PauseForAdGO->activeSelf());
    // Half of the delay: the cover is up and the panel must not show under it yet.
    rt.RunFor(0.05, 100);
    EXPECT_TRUE(manager->PauseForAdGO->activeSelf());
    EXPECT_FALSE(manager->pausePanel->activeSelf());
    rt.RunFor(0.1, 100);
    EXPECT_FALSE(manager->PauseForAdGO->activeSelf());
    EXPECT_TRUE(manager->pausePanel->activeSelf());
    EXPECT_TRUE(ads->wantsMREC());
    EXPECT_EQ(musicSource->clip(), menuMusic);
    EXPECT_FALSE(EngineOf(SelectedPlane())->enabled());
    EXPECT_FALSE(EngineOf(aiPlane)->enabled());
    EXPECT_FALSE(EngineOf(aiJet)->enabled());
    // The end of the ad flow must not bring the time back; that is left to ResumeGame.
    EXPECT_EQ(Time::timeScale, 0.0f);
}

TEST_F(LevelEndPause, APauseDuringTheEndCutScenesInterstitialStillReachesItsPanel) {
    // The end cut-scene's interstitial is in progress when the player pauses: no second ad is shown,
    // but the pause panel comes up over the cover and resuming brings the time back.
    int completed = 0;
    // Puts the ads manager in the middle of an interstitial, so the one that PauseGame asks for
    // finds it busy.
    ads->LoadAndShowInterstitial(
        false, 9, 4, [&] { ++completed; }, 0.1f);
    manager->PauseGame();
    rt.RunFor(0.15, 100);
    // The first request's callback still comes, and comes once: the pause neither swallows nor
    // repeats it.
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(manager->PauseForAdGO->activeSelf());
    EXPECT_TRUE(manager->pausePanel->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.0f);
    manager->ResumeGame();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(ads->interstitialBusy());
}

// Undoes each effect of the pause after the panel has come up: time, panel, large ad, side
// banners, menu music and the three engines.
TEST_F(LevelEndPause, ResumeRestoresTimeSoundsAndBanners) {
    manager->PauseGame();
    // Long enough for the panel to appear, so the resume has a complete pause to undo.
    rt.RunFor(0.2, 100);
    manager->ResumeGame();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(manager->pausePanel->activeSelf());
    EXPECT_FALSE(ads->wantsMREC());
    EXPECT_TRUE(ads->wantsLeftBanner() && ads->wantsRightBanner());
    EXPECT_EQ(musicSource->clip(), nullptr);
    EXPECT_TRUE(EngineOf(SelectedPlane())->enabled());
    EXPECT_TRUE(EngineOf(aiPlane)->enabled());
    EXPECT_TRUE(EngineOf(aiJet)->enabled());
}

// What a tutorial step does to the time scale before and during a pause, and what the resume brings.
struct PauseOverAStep {
    const char* name;
    float before;       // the time scale when the pause button is pressed
    bool pressedTwice;  // a second press while the cover shows
    float stepDuring;   // < 0: no tutorial step acts during the pause; else the scale it sets
    // What the flight wants at the moment of the resume: the value from before the pause, unless a
    // step has set another in the meantime.
    float afterResume;
};

TEST_F(LevelEndPause, ResumeGoesBackToTheTimeScaleTheFlightWants) {
    // In the fourth case the flight runs at 1, a step asks for 0 behind the pause and the resume
    // gives 0. In the fifth a frozen step ends behind the pause, so the resume gives 1 and not the
    // old 0.
    const PauseOverAStep cases[] = {
        {"flying", 1.0f, false, -1.0f, 1.0f},
        {"a frozen step", 0.0f, false, -1.0f, 0.0f},
        {"a frozen step, two presses", 0.0f, true, -1.0f, 0.0f},
        {"a step that begins behind the pause", 1.0f, false, 0.0f, 0.0f},
        {"a step that ends behind the pause", 0.0f, false, 1.0f, 1.0f},
    };
    for (const PauseOverAStep& c : cases) {
        SCOPED_TRACE(c.name);
        // Written directly, since PauseGame has to take the value from the time scale itself. It
        // also clears the 0.5 left by the case before.
        Time::timeScale = c.before;
        manager->PauseGame();
        if (c.pressedTwice) manager->PauseGame();
        rt.RunFor(0.2, 100);
        // The step's wish is remembered and not applied, so the time scale stays 0 until the
        // resume.
        if (c.stepDuring >= 0.0f) LevelCompleteFailManager::SetFlightTimeScale(c.stepDuring);
        EXPECT_EQ(Time::timeScale, 0.0f) << "the pause holds the game whatever the step asks";
        manager->ResumeGame();
        EXPECT_EQ(Time::timeScale, c.afterResume);
        // Shows that the pause is really over, also after two presses: if the game were still
        // held, the 0.5 would be kept back.
        LevelCompleteFailManager::SetFlightTimeScale(0.5f);
        EXPECT_EQ(Time::timeScale, 0.5f) << "once resumed, a step sets the time scale at once";
    }
}

// The order is PlaneAI, then Player, then AI_Jet. The five unselected planes are hidden and don't
// appear in the list, which leaves three entries.
TEST_F(LevelEndPause, SilencingListsTheTaggedPlanesInTagOrder) {
    manager->StopSoundWhenPause();
    ASSERT_EQ(game->Enemy.size(), 3u);
    EXPECT_EQ(game->Enemy[0].get(), aiPlane);
    EXPECT_EQ(game->Enemy[1].get(), SelectedPlane());
    EXPECT_EQ(game->Enemy[2].get(), aiJet);
    EXPECT_EQ(manager->esource.size(), 3u);
    EXPECT_EQ(manager->sourceArray.size(), 1u);
}

// The ad callback arrives after its controller has been destroyed. It has to notice this and do
// nothing, as using the controller would be reported as an error.
TEST_F(LevelEndPause, ThePausePanelDoesNotReachAControllerThatIsGone) {
    manager->PauseGame();
    rt.RunFrames(1);  // the interstitial is asked for at the end of the frame
    rt.Destroy(manager->gameObject());
    // The counter may already hold errors from earlier tests, so the difference is compared and
    // not the value.
    const int errorsBefore = ErrorBoundary::ReportedCount();
    rt.RunFor(0.3, 100);  // the ads manager's callback comes after the controller is gone
    EXPECT_EQ(ErrorBoundary::ReportedCount(), errorsBefore);
}

}  // namespace
}  // namespace levelend
