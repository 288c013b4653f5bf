/*
 * Checks what the ads manager does when there is no network: callers still get their callbacks,
 * notices appear and go away, and links and events are handled or refused. The fixture makes the
 * network unreachable before it builds the manager, and the tests then call the manager directly
 * and step the runtime to just before and just after each delay. Some tests set the time scale to
 * 0 to show that a delay runs in real time.
 */
#include <gtest/gtest.h>

#include "content/data/GameTexts.h"
#include "content/scenes/ServicesBuilder.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/ads/AdsManager.h"
#include "tests/game/LoggedEvents.h"

namespace {

class AdsWithoutNetwork : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        // Links are only recorded, so a test can read the last one without a browser opening.
        Application::SetOpenURLRecordOnly(true);
        Runtime::BuildScope scope(rt);
        ads = ServicesBuilder::BuildAdsManager(GameTexts{}, {});
    }
    Runtime rt;
    AdsManager* ads = nullptr;
};

TEST_F(AdsWithoutNetwork, InterstitialCallbackRunsAfterTheWaitInRealTimeAndAnOverlappingCallStillGoesOn) {
    int first = 0, second = 0;
    Time::timeScale = 0;  // a paused game still gets its callback
    ads->LoadAndShowInterstitial(
        true, 7, 4, [&] { ++first; }, 0.1f);
    ads->LoadAndShowInterstitial(
        true, 8, 4, [&] { ++second; }, 0.1f);
    // The wait is 0.1 s: 0.05 s is still inside it, and 0.15 s in total is past it.
    rt.RunFor(0.05, 100);
    EXPECT_EQ(first, 0);
    rt.RunFor(0.1, 100);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);  // the overlapping call shows no ad, but its caller's flow goes on
    rt.RunFor(1.0, 100);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(ads->interstitialBusy());
    // The same place asking again while its call is under way (a second tap) is dropped.
    int third = 0, again = 0;
    ads->LoadAndShowInterstitial(
        true, 6, 6, [&] { ++third; }, 0.1f);
    // Both numbers equal those of the call under way, so this counts as the same place and its
    // callback is dropped for good. Above, 7 and 8 differed, and both callbacks ran.
    ads->LoadAndShowInterstitial(
        true, 6, 6, [&] { ++again; }, 0.1f);
    rt.RunFor(1.0, 100);
    EXPECT_EQ(third, 1);
    EXPECT_EQ(again, 0);
}

TEST_F(AdsWithoutNetwork, HidingTheManagerMidCallLeavesNothingBusyAndTheFlowGoesOn) {
    int calls = 0;
    ads->LoadAndShowInterstitial(
        false, 9, 4, [&] { ++calls; }, 0.5f);
    ads->gameObject()->SetActive(false);  // its sequences end here
    ads->gameObject()->SetActive(true);
    // Only 0.1 s of the 0.5 s wait has passed, so the callback came from hiding the manager and
    // not from the timer. The further second below shows that the timer does not call it again.
    rt.RunFor(0.1, 100);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ads->interstitialBusy());
    rt.RunFor(1.0, 100);
    EXPECT_EQ(calls, 1);
    int next = 0;
    ads->LoadAndShowInterstitial(
        false, 2, 4, [&] { ++next; }, 0.1f);
    rt.RunFor(0.3, 100);
    EXPECT_EQ(next, 1);
}

TEST_F(AdsWithoutNetwork, RewardedRequestShowsTheNoAdNoticeForOneAndAHalfSecondsOfRealTime) {
    Time::timeScale = 0;
    ads->FetchAndCheckRewardedAd("2xReward", 0);
    EXPECT_TRUE(ads->NoAdAvailablePanel->activeSelf());
    // 1.4 s and then 1.6 s in total lie on either side of the 1.5 s notice.
    rt.RunFor(1.4, 100);
    EXPECT_TRUE(ads->NoAdAvailablePanel->activeSelf());
    rt.RunFor(0.2, 100);
    EXPECT_FALSE(ads->NoAdAvailablePanel->activeSelf());
}

TEST_F(AdsWithoutNetwork, LinksWithoutAPublisherCodeShowTheNoticeBarAndASecondPressHandsOnTheLastLink) {
    ads->MoreGames();
    EXPECT_TRUE(ads->noInternetNotification->activeSelf());
    ads->MoreGames();  // within 2.8 s: the empty last link goes to the opener, which refuses it
    EXPECT_EQ(Application::LastOpenedURL(), "");
    rt.RunFor(2.9, 100);
    EXPECT_FALSE(ads->noInternetNotification->activeSelf());
    // The first link is the developer page and the second the privacy page. store_name selects the
    // entry by its key.
    ads->publisherTable["pub"] = {"https://example.org/dev", "https://example.org/privacy"};
    ads->store_name = "pub";
    ads->PrivacyPolicy();
    EXPECT_EQ(Application::LastOpenedURL(), "https://example.org/privacy");
}

TEST_F(AdsWithoutNetwork, EventsBeforeTheServicesStartAreDropped) {
    ads->LogEventInGame("LevelProgression", "LevelStarted", "LevelNo 0");
    EXPECT_TRUE(LoggedEvents().empty());
    ads->IsRemoteConfigInitialized = true;
    ads->LogEventInGame("LevelProgression", "LevelStarted", "LevelNo 0");
    // One event and not two: the earlier one was dropped, not queued until the services were
    // ready.
    EXPECT_EQ(LoggedEvents().size(), 1u);
}

TEST_F(AdsWithoutNetwork, ASecondManagerDestroysItselfAndTheFirstSurvivesSceneLoads) {
    rt.RegisterScene("Next", [](Runtime&) { GameObject::Create("AdsManager")->AddComponent<AdsManager>(); });
    rt.LoadScene("Next");
    // Two frames let the scene load and the second manager's removal finish before the count.
    rt.Step(0.01);
    rt.Step(0.01);
    EXPECT_EQ(AdsManager::instance.get(), ads);
    EXPECT_EQ(FindObjectsOfType<AdsManager>().size(), 1u);
}

TEST_F(AdsWithoutNetwork, RateUsOpensTheStorePageOnAndroidOnly) {
    Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    ads->RateUs();
    EXPECT_EQ(Application::LastOpenedURL().find("market://"), std::string::npos);
    Application::SetPlatform(RuntimePlatform::Android);
    ads->RateUs();
    EXPECT_EQ(Application::LastOpenedURL(), "market://details?id=" + Application::Identifier());
}

}  // namespace
