#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/services/AdKind.h"
#include "engine/services/SandboxProfile.h"
#include "tests/game/AdsSandboxGame.h"

namespace {

// Frames of 1/20 s for the given time; true when an app-open ad was on screen in any of them.
bool AppOpenShownWithin(AdsSandboxGame& game, double seconds) {
    bool shown = false;
    for (int frame = 0; frame < static_cast<int>(seconds * 20); ++frame) {
        shown = shown || AdsSandboxGame::FullScreenAd() == AdKind::AppOpen;
        game.rt.Step(0.05);
    }
    return shown;
}

// A return whose app-open ad fails to load leaves its 6 s limit behind; the next return's wait has a
// limit of its own, so an ad that takes 4.5 s to load still shows.
TEST(AdsFullScreenRules, AnEarlierAppOpenWaitsLimitDoesNotCutALaterWaitShort) {
    AdsSandboxGame game("fill", {}, [](SandboxProfile& p) {
        p.appOpen.fillRate = 0;
        p.appOpen.latencySeconds = 0.5;
    });
    game.rt.RunFor(3.0, 20);  // the permission of the start
    AdsSandboxGame::ComeBackToTheGame();
    game.rt.RunFor(3.0, 20);  // the load failed, the no-ad notice came and went
    ASSERT_FALSE(game.ads->showingAppOpenAd);
    SandboxProfile slow = Services::Current().profile();
    slow.appOpen.fillRate = 1;
    slow.appOpen.latencySeconds = 4.5;
    Services::Current().SwitchAdProfile(slow);
    AdsSandboxGame::ComeBackToTheGame();
    EXPECT_TRUE(AppOpenShownWithin(game, 5.5)) << "shown 4.5 s into a wait of 6 s";
}

// An interstitial asked for within 3 s of an app-open's close withdraws the permission that close gave;
// coming back within 3 s of the interstitial's close shows no app-open ad.
TEST(AdsFullScreenRules, AnInterstitialWithdrawsTheAppOpenPermissionOnItsWay) {
    AdsSandboxGame game("fill");
    game.rt.RunFor(3.0, 20);
    AdsSandboxGame::ComeBackToTheGame();
    ASSERT_TRUE(game.RunUntil([] { return AdsSandboxGame::FullScreenAd() == AdKind::AppOpen; }));
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled(); }));
    game.rt.RunFor(1.0, 20);  // the next app-open ad loads meanwhile
    int calls = 0;
    game.ads->LoadAndShowInterstitial(
        false, 2, 4, [&] { ++calls; }, 0.1f);
    ASSERT_TRUE(game.RunUntil([] { return AdsSandboxGame::FullScreenAd() == AdKind::Interstitial; }));
    ASSERT_TRUE(game.RunUntil([&] { return calls == 1 && game.Settled(); }));
    ASSERT_TRUE(game.ads->isAppOpenAdLoaded);
    AdsSandboxGame::ComeBackToTheGame();
    EXPECT_FALSE(AppOpenShownWithin(game, 2.0));
    EXPECT_FALSE(game.ads->LoadingAdPanel->activeSelf());
}

// A rewarded video that never closes is ended after 90 s on screen: as watched when it has paid (the
// reward stands alone), as failed with the no-video notice when it has not.
TEST(AdsFullScreenRules, AVideoThatNeverClosesEndsAsWatchedWhenItHasPaid) {
    struct Case {
        const char* name;
        std::optional<double> rewardAt;
        bool paid;
    };
    for (const Case& c : {Case{"paid at 15 s", 15.0, true}, Case{"never earned", std::nullopt, false}}) {
        SCOPED_TRACE(c.name);
        AdsSandboxGame game("neverclose", {},
                            [&](SandboxProfile& p) { p.rewarded.rewardAtSeconds = c.rewardAt; });
        game.ads->FetchAndCheckRewardedAd("Store", 0);
        ASSERT_TRUE(game.RunUntil([] { return AdsSandboxGame::FullScreenAd() == AdKind::Rewarded; }));
        bool notice = false;
        for (int frame = 0; frame < 20 * 95; ++frame) {
            notice = notice || game.ads->NoAdAvailablePanel->activeSelf();
            game.rt.Step(0.05);
        }
        EXPECT_FALSE(AdsSandboxGame::FullScreenAd()) << "ended by the 90 s bound";
        EXPECT_EQ(notice, !c.paid);
        EXPECT_EQ(game.paid.size(), c.paid ? 1u : 0u);
        EXPECT_TRUE(game.RunUntil([&] { return game.Settled(); }));
    }
}

// Interstitials and videos wait for the ad network, which starts only with the player's consent and
// outside the click block; so do app-open ads.
TEST(AdsFullScreenRules, NoAppOpenAdWhereTheAdNetworkHasNotStarted) {
    struct Case {
        const char* name;
        bool consentRefused;
        bool blockedByClicks;
    };
    for (const Case& c : {Case{"consent refused", true, false}, Case{"click block", false, true}}) {
        SCOPED_TRACE(c.name);
        AdsSandboxGame game(
            "fill",
            [&] {
                if (c.blockedByClicks) Prefs::SetString("LastTime", std::to_string(1'750'000'000 - 3600));
            },
            [&](SandboxProfile& p) {
                p.consent.insideConsentRegion = c.consentRefused;
                p.consent.answerConsent = !c.consentRefused;
            });
        ASSERT_FALSE(game.ads->isAdNetworkInitialized);
        game.rt.RunFor(3.0, 20);
        AdsSandboxGame::ComeBackToTheGame();
        EXPECT_FALSE(AppOpenShownWithin(game, 10.0));
        EXPECT_FALSE(game.ads->LoadingAdPanel->activeSelf());
        EXPECT_FALSE(game.ads->appOpenAd);
    }
}

// The server's values with some replaced, served from a file as the game reads them.
std::string ServerFile(const std::string& name, const nlohmann::json& replaced) {
    std::ifstream in(GameData::DefaultFolder() / "remote_config.json");
    nlohmann::json values = nlohmann::json::parse(in);
    for (auto it = replaced.begin(); it != replaced.end(); ++it)
        values[it.key()] = it.value();
    const auto path = std::filesystem::temp_directory_path() /
                      ("h24-remote-" + name + "-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << values.dump();
    return path.string();
}

// A server value of the wrong kind, or a number past a float's range, is refused: the copy cached by an
// earlier run stays, or, without one, the key gets its default. Stored as served, an array for the
// video's unit would stop rewarded videos and a word for the click limit would block ads at the first
// click.
TEST(AdsFullScreenRules, ServerValuesTheGameCannotReadKeepTheCachedOrDefaultValue) {
    const nlohmann::json bad = {{"rewarded_id", nlohmann::json::array({"sandbox-rewarded"})},
                                {"maxClickCounterAllowed", "ten"},
                                {"reward_retry_delay", 1e39},
                                {"show_rewarded_ad", nullptr}};
    const std::string file = ServerFile("bad", bad);
    for (bool cached : {true, false}) {
        SCOPED_TRACE(cached ? "with the copies of an earlier run" : "on a first run");
        AdsSandboxGame game(
            "fill",
            [&] {
                if (!cached) return;
                Prefs::SetString("rewarded_id", "sandbox-rewarded");
                Prefs::SetFloat("maxClickCounterAllowed", 10.0f);
                Prefs::SetFloat("reward_retry_delay", 10.0f);
                Prefs::SetString("show_rewarded_ad", "true");
            },
            [&](SandboxProfile& p) { p.remoteConfig.file = file; });
        ASSERT_TRUE(game.ads->isAdNetworkInitialized);
        EXPECT_EQ(Prefs::GetString("rewarded_id"), cached ? "sandbox-rewarded" : "");
        EXPECT_EQ(Prefs::GetFloat("maxClickCounterAllowed"), cached ? 10.0f : 0.0f);
        EXPECT_EQ(Prefs::GetFloat("reward_retry_delay"), cached ? 10.0f : -1.0f);
        EXPECT_EQ(Prefs::GetString("show_rewarded_ad"), cached ? "true" : "");
        EXPECT_EQ(game.ads->maxClickCounterAllowed, cached ? 10.0f : 0.0f);
        EXPECT_EQ(Prefs::GetString("banner_left_id"), "sandbox-banner-left")
            << "the readable values are stored";
        if (!cached) continue;
        game.ads->FetchAndCheckRewardedAd("Store", 0);
        EXPECT_TRUE(game.RunUntil([&] { return !game.paid.empty() && game.Settled(); }))
            << "rewarded videos go on with the cached unit";
    }
    std::filesystem::remove(file);
}

}  // namespace
