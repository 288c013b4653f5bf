/*
 * Plays the ads manager against the sandbox ad network and checks what the player would see. An
 * AdsSandboxGame runs the start-up chain in its constructor; the test then asks for ads through
 * game.ads and steps game.rt until the display or the manager reaches the awaited state. Remote
 * values are changed through the tweak argument, since they must be in place before the manager is
 * built. Two wrapper classes can be put between the manager and the sandbox network to repeat a
 * reward callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/IAdNetwork.h"
#include "engine/services/RewardedAd.h"
#include "tests/game/AdsSandboxGame.h"

namespace {

// Matches a substring of any line captured so far; level and channel play no part.
bool LoggedLine(const LogCapture& log, const std::string& text) {
    for (const LogLine& line : log.Lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

TEST(AdsManagerSandboxTest, ReturningToTheForegroundShowsAnAppOpenAdAndTheBannersComeBackAfter) {
    AdsSandboxGame game("fill");
    game.ads->ShowLeftBanner();
    game.ads->ShowRightBanner();
    game.rt.RunFor(3.0, 20);  // the permission comes 3 s after the manager started; the banners load
    ASSERT_EQ(Services::AdDisplay().Banners().size(), 2u);
    AdsSandboxGame::ComeBackToTheGame();
    ASSERT_TRUE(game.RunUntil([] { return AdsSandboxGame::FullScreenAd() == AdKind::AppOpen; }));
    EXPECT_TRUE(Services::AdDisplay().Banners().empty());  // out of its way
    // Settled() also waits for the loading and no-ad panels to close, not just for the ad to leave
    // the screen.
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled(); }));
    EXPECT_EQ(Services::AdDisplay().Banners().size(), 2u);
    // Within 3 s of an ad ending, coming back shows none.
    Services::Ads().AppStateChanged().Invoke(AppState::Foreground);
    // Half a second gives a wrongly started ad time to appear.
    game.rt.RunFor(0.5, 20);
    EXPECT_FALSE(AdsSandboxGame::FullScreenAd());
}

TEST(AdsManagerSandboxTest, WithTheRemoteSwitchSetAnAppOpenAdFollowsTheInterstitial) {
    // The tweak runs after the helper has laid down its own values and before the profile is used,
    // so the switch is there from the start.
    AdsSandboxGame game("fill", {},
                        [](SandboxProfile& p) { p.remoteConfig.values["show_appopen_after_ad"] = "true"; });
    game.rt.RunFor(3.0, 20);  // the app-open ad is asked for 1.7 s after the network starts
    ASSERT_TRUE(game.ads->isAppOpenAdLoaded);
    int calls = 0;
    game.ads->LoadAndShowInterstitial(
        false, 2, 4, [&] { ++calls; }, 0.1f);
    // Two waits in a row prove the order: the app-open ad is looked for only once the interstitial
    // has been seen.
    ASSERT_TRUE(game.RunUntil([] { return AdsSandboxGame::FullScreenAd() == AdKind::Interstitial; }));
    ASSERT_TRUE(game.RunUntil([] { return AdsSandboxGame::FullScreenAd() == AdKind::AppOpen; }));
    EXPECT_EQ(calls, 1);  // the interstitial's caller went on when it closed
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled(); }));
}

TEST(AdsManagerSandboxTest, AMinimumIntervalKeepsInterstitialsThatFarFromTheStartAndFromEachFullScreenAd) {
    AdsSandboxGame game(
        "fill", {}, [](SandboxProfile& p) { p.remoteConfig.values["fullscreen_ad_min_interval"] = "60"; });
    int calls = 0;
    // Asks for an interstitial and tells whether one came on screen. RunUntil sets adSeen in a
    // frame that has a full-screen ad, so the flag is cleared first; the callback alone proves
    // nothing, as it also runs when no ad is shown.
    auto ask = [&] {
        game.adSeen = false;
        // The counter runs on through the whole test, so each request waits for it to pass its own
        // starting value.
        const int before = calls;
        game.ads->LoadAndShowInterstitial(
            false, 9, 4, [&] { ++calls; }, 0.1f);
        EXPECT_TRUE(game.RunUntil([&] { return calls > before && game.Settled(); }));
        return game.adSeen;
    };
    // The session's start counts as an ad: its first minute has none, and its flow goes on at once.
    game.ads->LoadAndShowInterstitial(
        false, 9, 4, [&] { ++calls; }, 0.1f);
    // No frame has run since the request: the callback came from inside the call itself.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(game.ads->LoadingAdPanel->activeSelf());
    game.rt.RunFor(60.0, 20);
    EXPECT_TRUE(ask()) << "a minute on, the place shows its ad";
    EXPECT_FALSE(ask()) << "right after it closed";
    // The interval counts from the last ad, so another 60 s clears the way for an interstitial;
    // the video then starts the count again.
    game.rt.RunFor(60.0, 20);
    game.ads->FetchAndCheckRewardedAd("Store", 0);  // a rewarded video counts as a full-screen ad too
    ASSERT_TRUE(game.RunUntil([] { return AdsSandboxGame::FullScreenAd() == AdKind::Rewarded; }));
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled(); }));
    EXPECT_FALSE(ask()) << "right after the video";
    game.rt.RunFor(60.0, 20);
    EXPECT_TRUE(ask());
}

TEST(AdsManagerSandboxTest, MissingRemoteValuesAreWaitedForSixTimesThenSlotTwoTakesOverFromAFailedSlotOne) {
    // Created before the game, so that lines logged during start-up are captured too.
    LogCapture log;
    // No slot-1 unit id on the server: its readiness test never holds.
    AdsSandboxGame game("fill", {},
                        [](SandboxProfile& p) { p.remoteConfig.values.erase("interstitial_1_id"); });
    EXPECT_FALSE(game.ads->interstitial1 || game.ads->interstitial2);
    // The waits add up to 5 + 14 + 27 + 44 + 65 + 90 = 245 s. With the helper's closing second,
    // 240 s still falls inside the sixth wait, and 10 s more goes past its end.
    game.rt.RunFor(240, 20);  // waits of 5, 14, 27, 44, 65 and 90 s
    EXPECT_FALSE(game.ads->isInterstitial1IsExhuasted);
    game.rt.RunFor(10, 20);  // the seventh call requests whatever is stored: the empty id fails
    EXPECT_TRUE(game.ads->isInterstitial1IsExhuasted);
    ASSERT_TRUE(game.ads->interstitial2);  // slot 2 took over for the rest of the run
    int calls = 0;
    game.ads->LoadAndShowInterstitial(
        false, 2, 4, [&] { ++calls; }, 0.1f);
    ASSERT_TRUE(game.RunUntil([&] { return calls == 1 && game.Settled(); }));
    // The unit id in the log tells slot 2's ad from slot 1's, which the callback count can't do.
    EXPECT_TRUE(LoggedLine(log, "interstitial sandbox-interstitial-2 on screen"));
}

// A rewarded ad whose network reports the reward twice for one viewing, as a faulty SDK might.
class TwiceRewardedAd final : public RewardedAd, public std::enable_shared_from_this<TwiceRewardedAd> {
public:
    // Subscribers attach to the wrapper's own events, so closing and failing are relayed from the
    // inner ad; otherwise they would never hear that the video ended. The inner ad must not be
    // null, which LoadRewarded checks before calling.
    static std::shared_ptr<TwiceRewardedAd> Wrap(std::shared_ptr<RewardedAd> inner) {
        auto self = std::make_shared<TwiceRewardedAd>();
        self->inner_ = std::move(inner);
        // The wrapper owns the inner ad, whose handlers refer back to the wrapper. A shared
        // pointer in them would form a cycle and neither would be freed.
        std::weak_ptr<TwiceRewardedAd> weak = self;
        self->inner_->OnAdFullScreenContentClosed.Add([weak] {
            if (auto s = weak.lock()) s->OnAdFullScreenContentClosed.Invoke();
        });
        self->inner_->OnAdFullScreenContentFailed.Add([weak](const AdError& e) {
            if (auto s = weak.lock()) s->OnAdFullScreenContentFailed.Invoke(e);
        });
        return self;
    }
    const std::string& adUnitId() const override { return inner_->adUnitId(); }
    bool CanShowAd() const override { return inner_->CanShowAd(); }
    void Destroy() override { inner_->Destroy(); }
    void Show(std::function<void(const AdReward&)> onUserEarnedReward) override {
        // Both calls come back to back with the same reward, before the inner ad's callback
        // returns.
        inner_->Show([onUserEarnedReward](const AdReward& reward) {
            onUserEarnedReward(reward);
            onUserEarnedReward(reward);
        });
    }

private:
    std::shared_ptr<RewardedAd> inner_;
};

// Passes calls straight to the wrapped network, except that loaded rewarded ads are exchanged for
// ones that report twice. It holds only a reference, so the wrapped network must outlive it.
class TwiceRewardingAds final : public IAdNetwork {
public:
    explicit TwiceRewardingAds(IAdNetwork& inner) : inner_(inner) {}
    void Initialize(std::function<void(const InitializationStatus&)> done) override {
        inner_.Initialize(std::move(done));
    }
    void SetiOSAppPauseOnBackground(bool pause) override { inner_.SetiOSAppPauseOnBackground(pause); }
    void LoadInterstitial(const std::string& id, InterstitialLoadCallback done) override {
        inner_.LoadInterstitial(id, std::move(done));
    }
    void LoadRewarded(const std::string& id, RewardedLoadCallback done) override {
        inner_.LoadRewarded(id, [done](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
            // A failed load has no ad to wrap, so null goes on together with its error.
            done(ad ? TwiceRewardedAd::Wrap(ad) : nullptr, error);
        });
    }
    void LoadAppOpen(const std::string& id, AppOpenLoadCallback done) override {
        inner_.LoadAppOpen(id, std::move(done));
    }
    std::shared_ptr<BannerView> CreateBannerView(const std::string& id, AdSize size, AdPosition at) override {
        return inner_.CreateBannerView(id, size, at);
    }
    // Hands out the inner event itself, so handlers added before the swap still hear changes
    // raised after it.
    ServiceEvent<AppState>& AppStateChanged() override { return inner_.AppStateChanged(); }
    void RunOnMainThread(std::function<void()> action) override { inner_.RunOnMainThread(std::move(action)); }

private:
    IAdNetwork& inner_;
};

TEST(AdsManagerSandboxTest, ARewardReportedTwiceForOneViewingIsPaidOnce) {
    AdsSandboxGame game("fill");
    // Taken before the swap, so that the wrapper forwards to the sandbox and not to itself.
    IAdNetwork& sandbox = Services::Ads();
    Services::Current().SetAds(std::make_shared<TwiceRewardingAds>(sandbox));
    game.ads->FetchAndCheckRewardedAd("2xReward", 0);
    // Lets the request get under way before Settled() is consulted.
    game.rt.RunFor(1.0, 20);
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled(); }));
    // A further second would let a late second payment show up.
    game.rt.RunFor(1.0, 20);
    // The helper's payer appends kind + number, so "2xReward" with 0 gives one "2xReward0"; paying
    // twice would leave two entries.
    EXPECT_EQ(game.paid, std::vector<std::string>{"2xReward0"});
    // Takes the wrapper out again, so that it isn't left in the services for later tests.
    Services::Current().SetAds(nullptr);
}

}  // namespace
