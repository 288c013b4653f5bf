/*
 * Runs the splash scene with the network unreachable and checks its timed flow: the tap button,
 * the interstitial requested after the tap, and the menu scene opened once that request ends. The
 * last test checks that a loading text does not follow itself. Time moves only through RunFor and
 * Step, so the checks can sit just before and just after a deadline.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/data/GameData.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Random.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/foundation/SplashManager.h"
#include "game/menu/MenuManager.h"

namespace {

// The shipped splash scene, headless and without internet: the interstitial takes its no-ad path.
class SplashTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Close();
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        // Loaded by the first test and shared by later ones in the same process; const keeps one
        // test from changing it for the next.
        static const auto data = std::make_shared<const GameData>(GameData::Load(GameData::DefaultFolder()));
        RegisterGameScenes(rt, data);
        rt.LoadSceneNow("Splash");
        splash = FindObjectOfType<SplashManager>();
        // A fatal failure in SetUp keeps the test body from running on a null pointer.
        ASSERT_NE(splash, nullptr);
    }
    void TearDown() override {
        Prefs::Close();
        // Reachability is process-wide, so it is restored for the tests that follow.
        Application::ResetToDefaults();
    }
    Runtime rt;
    SplashManager* splash = nullptr;
};

TEST_F(SplashTest, TheTapButtonReplacesTheLoadingIndicatorAfterNineSeconds) {
    rt.RunFor(8.9);
    EXPECT_FALSE(splash->TapButton->activeSelf());
    EXPECT_TRUE(splash->StartLoading->activeSelf());
    rt.RunFor(0.2);
    EXPECT_TRUE(splash->TapButton->activeSelf());
    EXPECT_FALSE(splash->StartLoading->activeSelf());
}

TEST_F(SplashTest, TheMenuOpensFromTheInterstitialFiveSecondsAfterTheTap) {
    rt.RunFor(9.5);
    splash->ClickStart();
    EXPECT_TRUE(splash->loadingPanell->activeSelf());
    rt.RunFor(4.9);
    EXPECT_EQ(rt.activeScene(), "Splash");
    EXPECT_FALSE(AdsManager::instance->interstitialBusy());
    rt.RunFor(0.15);
    EXPECT_TRUE(AdsManager::instance->interstitialBusy()) << "the request of location 1, 5 s after the tap";
    rt.RunFor(0.5);
    EXPECT_EQ(rt.activeScene(), "Garage");
    EXPECT_TRUE(MenuManager::instance);
    EXPECT_TRUE(AdsManager::instance) << "the ads manager outlives the splash scene";
}

TEST_F(SplashTest, LoadingTextsNeverRepeatBackToBack) {
    splash->LoadingBarText = {"A", "B"};
    std::string last = splash->LoadingShowText->text;
    int changes = 0;
    // 60 * 40 frames of 1/60 s make 40 s. At four seconds at the slowest that is about ten
    // changes, and nine leaves room for the start.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        rt.Step(1.0 / 60);
        if (splash->LoadingShowText->text != last) {
            last = splash->LoadingShowText->text;
            ++changes;
        }
    }
    EXPECT_GE(changes, 9) << "a change every one to four seconds";
    EXPECT_EQ(splash->previousNumber == 0 ? "A" : "B", last);
    // Two texts alternate strictly: every draw differs from the one before.
    Random::Seed(3);
    SplashManager fresh;
    // -1 matches no index, so the first draw is free.
    EXPECT_EQ(fresh.previousNumber, -1);
    int previous = fresh.GenerateUniqueNumber(0, 1);
    for (int i = 0; i < 50; ++i) {
        const int next = fresh.GenerateUniqueNumber(0, 1);
        EXPECT_NE(next, previous);
        previous = next;
    }
    EXPECT_EQ(fresh.GenerateUniqueNumber(4, 4), 4)
        << "a single text is shown again rather than drawn for ever";
}

}  // namespace
