#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "content/data/GameData.h"
#include "content/data/GameTexts.h"
#include "content/scenes/ServicesBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceClock.h"
#include "engine/services/RemoteValuesLoader.h"
#include "engine/services/SandboxAdDisplay.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RemoteConfigManager.h"
#include "tests/game/AdsSandboxGame.h"

namespace {

// Every ad location and every reward kind against each way the ad network can let the game down. In
// every case the caller's flow goes on exactly once, no cover stays up, the busy flag clears, the time
// scale is the caller's, and a reward is paid exactly when a video was watched to its reward.

struct Situation {
    const char* name;
    const char* profile;           // laid over the shipped sandbox profile
    std::function<void()> before;  // what the device is like before the game starts
    bool interstitialShows;        // an interstitial reaches the screen
    bool rewardPaid;
};

struct Location {
    int number;
    bool hasCustomLoading;
    float loadingTime;
};

// The fourteen places of the game flow, with their callers' loading values.
const Location kLocations[] = {{1, true, 6},   {2, false, 4},  {3, false, 4},  {4, false, 6}, {5, true, 6},
                               {6, true, 6},   {7, true, 4},   {8, true, 4},   {9, false, 4}, {10, false, 4},
                               {11, false, 4}, {12, false, 4}, {13, false, 4}, {14, false, 4}};
const char* const kRewardKinds[] = {"Store", "Garage", "2xReward", "LevelCompleteTrial", "MainGame"};

void Offline() {
    Application::SetInternetReachability(NetworkReachability::NotReachable);
}
void ClickLimitReachedAnHourAgo() {
    Prefs::SetString("LastTime", std::to_string(DeviceClock::Now() - 3600));
}

const Situation kSituations[] = {
    {"fill", "fill", nullptr, true, true},
    {"no fill", "nofill", nullptr, false, false},
    {"load failure", "loadfail", nullptr, false, false},
    {"show failure", "showfail", nullptr, false, false},
    {"slow past the limit", "slow", nullptr, false, false},
    {"never closes", "neverclose", nullptr, true, true},  // the reward was earned before the hang
    {"offline", "fill", Offline, false, false},
    {"click limit reached", "fill", ClickLimitReachedAnHourAgo, false, false},
    {"consent denied", "consentdenied", nullptr, false, false},
};

void PrintTo(const Situation& s, std::ostream* out) {
    *out << s.name;
}

// One test per way the network behaves, so the runs share the machine's cores.
class AdsFaultMatrixTest : public ::testing::TestWithParam<Situation> {};

TEST_P(AdsFaultMatrixTest, EveryPlaceAndEveryRewardEndsSoundly) {
    const Situation& s = GetParam();
    for (const Location& at : kLocations) {
        SCOPED_TRACE(std::string(s.name) + ", location " + std::to_string(at.number));
        AdsSandboxGame game(s.profile, s.before);
        // The pause asks for its ad with the game already stopped.
        const float scale = at.number == 7 ? 0.0f : 1.0f;
        Time::timeScale = scale;
        int calls = 0;
        game.ads->LoadAndShowInterstitial(
            at.hasCustomLoading, at.number, at.loadingTime, [&] { ++calls; }, 0.1f);
        ASSERT_TRUE(game.RunUntil([&] { return calls > 0; }));
        ASSERT_TRUE(game.RunUntil([&] { return game.Settled(); }));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(game.adSeen, s.interstitialShows);
        EXPECT_EQ(Time::timeScale, scale);
        // The next place is served as well: nothing was left busy.
        int next = 0;
        game.ads->LoadAndShowInterstitial(
            false, 9, 4, [&] { ++next; }, 0.1f);
        ASSERT_TRUE(game.RunUntil([&] { return next > 0 && game.Settled(); }));
        EXPECT_EQ(next, 1);
    }
    for (const char* kind : kRewardKinds) {
        SCOPED_TRACE(std::string(s.name) + ", reward " + kind);
        AdsSandboxGame game(s.profile, s.before);
        game.ads->FetchAndCheckRewardedAd(kind, 3);
        // Long enough for any video to load, play and close, or for the watchdog to end it.
        game.rt.RunFor(1.0, 20);
        ASSERT_TRUE(game.RunUntil([&] { return game.Settled(); }));
        game.rt.RunFor(1.0, 20);  // an earned reward is paid on the frame after
        const std::vector<std::string> expected =
            s.rewardPaid ? std::vector<std::string>{std::string(kind) + "3"} : std::vector<std::string>{};
        EXPECT_EQ(game.paid, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(WhateverTheNetworkDoes, AdsFaultMatrixTest, ::testing::ValuesIn(kSituations),
                         [](const ::testing::TestParamInfo<Situation>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

TEST(AdsRewardCloseTest, AVideoClosedBeforeItsRewardPaysNothingAndAWatchedOnePaysOnce) {
    // A close button that works before the reward is earned, as some networks' do.
    AdsSandboxGame game("fill", {}, [](SandboxProfile& p) { p.rewarded.closeButtonSeconds = 2; });
    game.ads->FetchAndCheckRewardedAd("2xReward", 0);
    ASSERT_TRUE(game.RunUntil([] { return Services::AdDisplay().FullScreen().has_value(); }));
    game.rt.RunFor(2.5, 20);
    EXPECT_TRUE(Services::AdDisplay().Close());
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled(); }));
    EXPECT_TRUE(game.paid.empty());

    game.ads->FetchAndCheckRewardedAd("MainGame", 0);  // watched to its end this time
    game.rt.RunFor(1.0, 20);
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled(); }));
    game.rt.RunFor(30, 20);
    EXPECT_EQ(game.paid, std::vector<std::string>{"MainGame0"});
}

}  // namespace
