/*
 * Drives the sandbox ad network through the Services interfaces and checks loading, showing,
 * rewards, banners and failures. A test takes the predictable profile, changes the few settings it
 * is about, installs it with Use, and only then starts loads. Calls return at once, and their
 * results arrive while the Runtime is advanced, through a completion for loads and through event
 * lists for ads. What is on screen is read from the ad display, which also stands in for the
 * user's clicks on the close button and the banners.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/services/SandboxAdNetwork.h"
#include "tests/engine/ServicesTestSupport.h"

namespace {

// What a load completion handed over.
struct LoadResult {
    // Tells a load that has not reported yet from one that has, since both other fields are empty
    // until then.
    bool done = false;
    std::shared_ptr<FullScreenAd> ad;
    std::optional<AdError> error;
};

class ServicesAdNetworkTest : public ServicesFixture {
protected:
    IAdNetwork& ads() { return Services::Ads(); }
    SandboxAdDisplay& display() { return Services::AdDisplay(); }

    std::shared_ptr<LoadResult> Load(AdKind kind, const std::string& unit = "unit") {
        // Shared with the completion below, so a load that reports late still writes into live
        // memory even if the caller has let go of its result.
        auto result = std::make_shared<LoadResult>();
        // A generic lambda, because each load call hands over its own ad type; all of them are
        // kept as the common base FullScreenAd.
        auto keep = [result](auto ad, std::optional<AdError> error) {
            result->done = true;
            result->ad = ad;
            result->error = error;
        };
        if (kind == AdKind::Interstitial) ads().LoadInterstitial(unit, keep);
        if (kind == AdKind::Rewarded) ads().LoadRewarded(unit, keep);
        if (kind == AdKind::AppOpen) ads().LoadAppOpen(unit, keep);
        return result;
    }

    std::shared_ptr<InterstitialAd> LoadedInterstitial() {
        auto r = Load(AdKind::Interstitial);
        rt.RunFor(1.1);
        // Casts back to the type that was loaded. A failed load leaves a null ad, and the cast
        // then gives null as well.
        return std::dynamic_pointer_cast<InterstitialAd>(r->ad);
    }

    std::shared_ptr<RewardedAd> LoadedRewarded() {
        auto r = Load(AdKind::Rewarded);
        rt.RunFor(1.1);
        return std::dynamic_pointer_cast<RewardedAd>(r->ad);
    }

    // Counts the events of a full-screen ad in the order they came.
    std::shared_ptr<std::vector<std::string>> Journal(FullScreenAd& ad) {
        // The handlers hold the journal by shared pointer, so it can still be read after the ad is
        // gone. Entries are plain words, with "failed" followed by code and message, and "paid" by
        // the amount in micros.
        auto journal = std::make_shared<std::vector<std::string>>();
        ad.OnAdFullScreenContentOpened.Add([journal] { journal->push_back("opened"); });
        ad.OnAdFullScreenContentClosed.Add([journal] { journal->push_back("closed"); });
        ad.OnAdFullScreenContentFailed.Add([journal](const AdError& e) {
            journal->push_back("failed " + std::to_string(e.code) + " " + e.message);
        });
        ad.OnAdClicked.Add([journal] { journal->push_back("clicked"); });
        ad.OnAdPaid.Add(
            [journal](const AdValue& v) { journal->push_back("paid " + std::to_string(v.valueMicros)); });
        return journal;
    }
};

TEST_F(ServicesAdNetworkTest, FillRateZeroFailsEveryLoadWithTheProfileErrorAndOneAlwaysFills) {
    struct Case {
        AdKind kind;
        double fillRate;
    };
    // Only the rates 0 and 1 are used, so the outcome does not depend on what the random numbers
    // happen to be.
    for (Case c : {Case{AdKind::Interstitial, 0}, Case{AdKind::Rewarded, 0}, Case{AdKind::AppOpen, 0},
                   Case{AdKind::Interstitial, 1}, Case{AdKind::Rewarded, 1}, Case{AdKind::AppOpen, 1}}) {
        SCOPED_TRACE(std::string(AdKindName(c.kind)) + " at fill rate " + std::to_string(c.fillRate));
        SandboxProfile p = PredictableProfile();
        p.ad(c.kind).fillRate = c.fillRate;
        // The only entry in the error list, so a failed load has to carry exactly this code and
        // text.
        p.ad(c.kind).loadErrors = {{{7, "The sandbox has nothing for you."}, 1}};
        Use(p);
        std::vector<std::shared_ptr<LoadResult>> loads;
        // Twenty loads of the same kind are in flight together, and each must get its own answer.
        for (int i = 0; i < 20; ++i)
            loads.push_back(Load(c.kind));
        rt.RunFor(1.1);
        for (const auto& r : loads) {
            ASSERT_TRUE(r->done);
            if (c.fillRate == 0) {
                EXPECT_EQ(r->ad, nullptr);
                ASSERT_TRUE(r->error);
                EXPECT_EQ(r->error->code, 7);
                EXPECT_EQ(r->error->message, "The sandbox has nothing for you.");
            } else {
                ASSERT_NE(r->ad, nullptr);
                EXPECT_FALSE(r->error);
                EXPECT_TRUE(r->ad->CanShowAd());
            }
        }
    }
}

TEST_F(ServicesAdNetworkTest, BannersAndTheMediumRectangleFollowTheirOwnFillRates) {
    SandboxProfile p = PredictableProfile();
    // The two rates are opposites, so the test would fail if the medium rectangle took its
    // settings from the banner.
    p.banner.fillRate = 0;
    p.banner.loadErrors = {{{1, "Banner no fill."}, 1}};
    p.mediumRectangle.fillRate = 1;
    Use(p);
    auto banner = ads().CreateBannerView("left", AdSize::Banner(), AdPosition::TopLeft);
    auto mrec = ads().CreateBannerView("mrec", AdSize::MediumRectangle(), AdPosition::BottomLeft);
    std::optional<int> bannerError;
    bool mrecLoaded = false;
    banner->OnBannerAdLoadFailed.Add([&](const AdError& e) { bannerError = e.code; });
    mrec->OnBannerAdLoaded.Add([&] { mrecLoaded = true; });
    banner->LoadAd();
    mrec->LoadAd();
    rt.RunFor(1.1);
    EXPECT_EQ(bannerError, 1);
    EXPECT_TRUE(mrecLoaded);
    // A banner whose load failed leaves nothing on the display, not even an empty place.
    ASSERT_EQ(display().Banners().size(), 1u);
    EXPECT_EQ(display().Banners()[0].position, AdPosition::BottomLeft);
    EXPECT_EQ(display().Banners()[0].size, AdSize::MediumRectangle());
}

TEST_F(ServicesAdNetworkTest, LoadLatencyIsRealTimeAndIgnoresThePausedGame) {
    SandboxProfile p = PredictableProfile();
    p.interstitial.latencySeconds = 2;
    Use(p);
    // Stops scaled time completely, so a latency counted in game time would never run out.
    Time::timeScale = 0;
    auto r = Load(AdKind::Interstitial);
    // 1.9 s is just short of the latency of 2 s, and the 0.2 s below takes it to 2.1 s.
    rt.RunFor(1.9);
    EXPECT_FALSE(r->done);
    rt.RunFor(0.2);
    EXPECT_TRUE(r->done);
    EXPECT_NE(r->ad, nullptr);
}

TEST_F(ServicesAdNetworkTest, RequestsTheRealNetworkWouldRefuseFailWithItsCodes) {
    auto noUnit = Load(AdKind::Rewarded, "");
    // Set after the first load was sent, so that one still fails for its empty unit and only the
    // second for the missing connection.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    auto offline = Load(AdKind::Interstitial);
    rt.RunFor(1.1);
    ASSERT_TRUE(noUnit->error);
    EXPECT_EQ(noUnit->error->code, 1);
    ASSERT_TRUE(offline->error);
    EXPECT_EQ(offline->error->code, 2);
}

TEST_F(ServicesAdNetworkTest, TheSameSeedGivesTheSameFillsAndErrors) {
    // Turns a run into a string with one character per load: 'A' for a filled one, or the digit of
    // its error code, so "A32" is a fill, then code 3, then code 2. This works for codes 0 to 9
    // only.
    auto draw = [&](uint64_t seed) {
        SandboxProfile p = PredictableProfile();
        p.seed = seed;
        p.interstitial.fillRate = 0.5;
        p.interstitial.latencySpreadSeconds = 2;
        p.interstitial.loadErrors = {{{3, "No fill."}, 1}, {{2, "Network error."}, 1}};
        // Installing the profile again has to restart the random sequence from its seed, or the
        // second run with seed 7 would differ from the first.
        Use(p);
        std::vector<std::shared_ptr<LoadResult>> loads;
        for (int i = 0; i < 40; ++i)
            loads.push_back(Load(AdKind::Interstitial));
        // Must outlast the longest latency with its spread, because a load still waiting would
        // have neither an ad nor an error to read below.
        rt.RunFor(3.1);
        std::string outcome;
        for (const auto& r : loads)
            outcome += r->ad ? 'A' : char('0' + r->error->code);
        return outcome;
    };
    const std::string first = draw(7);
    EXPECT_EQ(draw(7), first);
    EXPECT_NE(draw(8), first);
    // These three checks keep the comparison meaningful: a run made of a single outcome would
    // repeat for any seed.
    EXPECT_NE(first.find('A'), std::string::npos);
    EXPECT_NE(first.find('2'), std::string::npos);
    EXPECT_NE(first.find('3'), std::string::npos);
}

TEST_F(ServicesAdNetworkTest, AShownAdOpensPaysPlaysItsLengthThenClosesAndIsSpent) {
    auto ad = LoadedInterstitial();
    ASSERT_NE(ad, nullptr);
    auto journal = Journal(*ad);
    ad->Show();
    EXPECT_TRUE(journal->empty());  // events come on a frame, not inside Show
    rt.RunFrames(1);
    EXPECT_EQ(*journal, (std::vector<std::string>{"opened", "paid 1000"}));
    ASSERT_TRUE(display().FullScreen());
    rt.RunFor(2);
    // After about 2 s of a 5 s ad, 3 s are left. The tolerance allows for the frames spent opening
    // it.
    EXPECT_NEAR(display().FullScreen()->secondsLeft, 3.0, 0.05);
    EXPECT_FALSE(display().FullScreen()->canClose);
    // Brings the total to about 4.8 s, so the ad is still up; the next 0.3 s carries it past 5 s.
    rt.RunFor(2.8);
    EXPECT_EQ(journal->size(), 2u);
    rt.RunFor(0.3);
    EXPECT_EQ(journal->back(), "closed");
    EXPECT_FALSE(display().FullScreen());
    EXPECT_FALSE(ad->CanShowAd());

    // A spent ad does not refuse inside Show. It reports through the failed event on the next
    // frame, as other failed shows do.
    ad->Show();
    rt.RunFrames(1);
    EXPECT_EQ(journal->back(), "failed 1 The ad has already been shown.");
}

TEST_F(ServicesAdNetworkTest, ShowFailuresComeAsTheFailedEventWithTheProfileError) {
    SandboxProfile p = PredictableProfile();
    p.interstitial.showFailureRate = 1;
    p.interstitial.showError = {4, "The sandbox refuses to show."};
    Use(p);
    auto ad = LoadedInterstitial();
    auto journal = Journal(*ad);
    ad->Show();
    // Longer than a whole ad, so an "opened" or "closed" that came after the failure would be in
    // the journal.
    rt.RunFor(6);
    EXPECT_EQ(*journal, (std::vector<std::string>{"failed 4 The sandbox refuses to show."}));
    EXPECT_FALSE(display().FullScreen());
    // A failed show uses the ad up; a new one has to be loaded.
    EXPECT_FALSE(ad->CanShowAd());
}

TEST_F(ServicesAdNetworkTest, OnlyOneFullScreenAdShowsAtATimeAndAnExpiredAdCannotShow) {
    SandboxProfile p = PredictableProfile();
    p.interstitial.expirySeconds = 10;
    Use(p);
    auto first = LoadedInterstitial();
    auto second = LoadedInterstitial();
    auto stale = LoadedInterstitial();
    auto secondJournal = Journal(*second);
    first->Show();
    // Called in the same frame as the first Show, before its ad has reported anything, and already
    // it counts as a second one.
    second->Show();
    rt.RunFrames(1);
    EXPECT_EQ(secondJournal->back(), "failed 0 Another full-screen ad is already showing.");
    // Takes the third ad past its 10 s. The first ad has closed by then too, so the failure below
    // comes from the expiry and not from another ad on screen.
    rt.RunFor(10.5);
    EXPECT_FALSE(stale->CanShowAd());
    auto staleJournal = Journal(*stale);
    stale->Show();
    rt.RunFrames(1);
    EXPECT_EQ(staleJournal->back(), "failed 2 The ad has expired.");
}

TEST_F(ServicesAdNetworkTest, TheRewardComesAtItsTimeBeforeTheCloseOrNeverAsTheProfileSays) {
    struct Case {
        std::optional<double> rewardAt;
        double rewardSeenBy;  // < 0: never
    };
    // The 5.0 case puts the reward at the very end of the ad, where it falls together with the
    // close and must still come first.
    for (Case c : {Case{3.0, 3.0}, Case{5.0, 5.0}, Case{std::nullopt, -1}}) {
        SCOPED_TRACE(c.rewardAt ? std::to_string(*c.rewardAt) : "never");
        SandboxProfile p = PredictableProfile();
        p.rewarded.rewardAtSeconds = c.rewardAt;
        Use(p);
        auto ad = LoadedRewarded();
        auto journal = Journal(*ad);
        ad->Show([journal](const AdReward&) { journal->push_back("reward"); });
        if (c.rewardSeenBy > 0) {
            // Stops 0.1 s before the reward is due, to show that it does not come early.
            rt.RunFor(c.rewardSeenBy - 0.1);
            EXPECT_EQ(std::count(journal->begin(), journal->end(), "reward"), 0);
        }
        rt.RunFor(6);
        // A missing reward gives the end position, which is never less than the position of
        // "closed", so the comparison below also fails when no reward came.
        const auto reward = std::find(journal->begin(), journal->end(), "reward");
        const auto closed = std::find(journal->begin(), journal->end(), "closed");
        ASSERT_NE(closed, journal->end());
        if (c.rewardSeenBy > 0)
            EXPECT_LT(reward, closed);
        else
            EXPECT_EQ(reward, journal->end());
    }
}

TEST_F(ServicesAdNetworkTest, ClosingARewardedAdBeforeItsRewardPaysNothing) {
    SandboxProfile p = PredictableProfile();
    // The close button works from 1 s and the reward is due at 4 s, which leaves a gap in which
    // the user can leave without it.
    p.rewarded.closeButtonSeconds = 1;
    p.rewarded.rewardAtSeconds = 4;
    Use(p);
    auto ad = LoadedRewarded();
    int rewards = 0, closes = 0;
    ad->OnAdFullScreenContentClosed.Add([&] { ++closes; });
    ad->Show([&](const AdReward&) { ++rewards; });
    rt.RunFor(0.5);
    EXPECT_FALSE(display().Close());  // the close button does not work yet
    rt.RunFor(1);
    EXPECT_TRUE(display().Close());
    // Runs well past the 4 s mark, so a reward still scheduled after the close would be caught.
    rt.RunFor(5);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 1);
}

TEST_F(ServicesAdNetworkTest, InAWindowTheAdWaitsForItsCloseButton) {
    // Without a window the ad closes itself at its end, as the earlier tests rely on. With one, it
    // stays until Close is called.
    rt.SetHeadless(false);
    auto ad = LoadedInterstitial();
    int closes = 0;
    ad->OnAdFullScreenContentClosed.Add([&] { ++closes; });
    ad->Show();
    rt.RunFor(30);
    ASSERT_TRUE(display().FullScreen());
    EXPECT_TRUE(display().FullScreen()->canClose);
    // The countdown stops at zero and does not go negative while the ad waits.
    EXPECT_EQ(display().FullScreen()->secondsLeft, 0);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(display().Close());
    // No frame has run since Close, so unlike the events of Show, this one is reported inside the
    // call.
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(display().FullScreen());
}

TEST_F(ServicesAdNetworkTest, CertainClicksReachTheAdsAndTheBanners) {
    SandboxProfile p = PredictableProfile();
    // Probability 1 makes the simulated click certain, so exact counts can be checked.
    p.interstitial.clickProbability = 1;
    p.banner.clickProbability = 1;
    Use(p);
    auto ad = LoadedInterstitial();
    auto banner = ads().CreateBannerView("right", AdSize::Banner(), AdPosition::TopRight);
    int adClicks = 0, bannerClicks = 0;
    ad->OnAdClicked.Add([&] { ++adClicks; });
    banner->OnAdClicked.Add([&] { ++bannerClicks; });
    banner->LoadAd();
    ad->Show();
    // Long enough for the banner to load and for the ad to play to its end; each must be clicked
    // once and not once per frame.
    rt.RunFor(12);
    EXPECT_EQ(adClicks, 1);
    EXPECT_EQ(bannerClicks, 1);
    // A click at a position goes to the banner shown there and is counted at once, on top of the
    // simulated one.
    EXPECT_TRUE(display().ClickBanner(AdPosition::TopRight));
    EXPECT_EQ(bannerClicks, 2);
}

TEST_F(ServicesAdNetworkTest, BannerViewsShowWhenLoadedUnlessHiddenAndGoWhenDestroyed) {
    auto left = ads().CreateBannerView("left", AdSize::Banner(), AdPosition::TopLeft);
    auto right = ads().CreateBannerView("right", AdSize::Banner(), AdPosition::TopRight);
    int rightEvents = 0;
    right->OnBannerAdLoaded.Add([&] { ++rightEvents; });
    // Hidden before its load starts: the view remembers this, still loads and reports, but stays
    // off the display.
    right->Hide();
    left->LoadAd();
    right->LoadAd();
    EXPECT_TRUE(display().Banners().empty());
    rt.RunFor(1.1);
    EXPECT_TRUE(display().BannerAt(AdPosition::TopLeft));
    EXPECT_FALSE(display().BannerAt(AdPosition::TopRight));
    // The ad is already loaded, so it appears at once without a second load.
    right->Show();
    EXPECT_TRUE(display().BannerAt(AdPosition::TopRight));
    left->Hide();
    EXPECT_FALSE(display().BannerAt(AdPosition::TopLeft));

    right->LoadAd();
    // Destroyed while its second load is on the way, so the count of 1 below comes from the first
    // load alone.
    right->Destroy();
    rt.RunFor(2);
    EXPECT_EQ(rightEvents, 1);  // the load sent before Destroy never reports
    EXPECT_TRUE(display().Banners().empty());
}

TEST_F(ServicesAdNetworkTest, AHandlerMayDestroyAndDropItsAdInsideTheClosedEvent) {
    std::shared_ptr<InterstitialAd> held = LoadedInterstitial();
    int closes = 0;
    // The handler captures held by reference and empties it while the ad is calling it. The ad
    // must therefore stay alive until its event has returned, and must not touch freed memory
    // afterwards.
    held->OnAdFullScreenContentClosed.Add([&] {
        ++closes;
        held->Destroy();
        held.reset();  // the last reference goes while the ad is still reporting
    });
    held->Show();
    rt.RunFor(6);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(held, nullptr);
}

TEST_F(ServicesAdNetworkTest, NothingReportsAfterDestroy) {
    auto ad = LoadedInterstitial();
    auto journal = Journal(*ad);
    ad->Show();
    // One frame, so that the ad has opened and paid before it is destroyed.
    rt.RunFrames(1);
    ad->Destroy();
    // Longer than the rest of the ad, so a "closed" event that was still scheduled would show up
    // here.
    rt.RunFor(6);
    EXPECT_EQ(*journal, (std::vector<std::string>{"opened", "paid 1000"}));
    EXPECT_FALSE(display().FullScreen());
}

TEST_F(ServicesAdNetworkTest, InitialisationReportsTheAdaptersAfterItsLatency) {
    std::vector<AdapterStatus> report;
    bool done = false;
    ads().Initialize([&](const IAdNetwork::InitializationStatus& s) {
        report = s;
        done = true;
    });
    // Too early at 0.4 s; the report has to be there by 0.6 s in total.
    rt.RunFor(0.4);
    EXPECT_FALSE(done);
    rt.RunFor(0.2);
    ASSERT_TRUE(done);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0].state, AdapterState::Ready);
    EXPECT_TRUE(services().sandboxAds().initialized());
}

TEST_F(ServicesAdNetworkTest, MainThreadActionsRunAtTheNextFrameAndAppStateReachesListeners) {
    int ran = 0;
    ads().RunOnMainThread([&] { ++ran; });
    // The action is queued even when the caller is already on the main thread, so code after the
    // call cannot count on its effect.
    EXPECT_EQ(ran, 0);
    rt.RunFrames(1);
    EXPECT_EQ(ran, 1);

    std::vector<AppState> seen;
    auto id = ads().AppStateChanged().Add([&](AppState s) { seen.push_back(s); });
    ads().AppStateChanged().Invoke(AppState::Background);
    // Add returned the id that Remove needs. The event below is then not seen, which leaves
    // Background as the only entry.
    ads().AppStateChanged().Remove(id);
    ads().AppStateChanged().Invoke(AppState::Foreground);
    EXPECT_EQ(seen, std::vector<AppState>{AppState::Background});
}

}  // namespace
