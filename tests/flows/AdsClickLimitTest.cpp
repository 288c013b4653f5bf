#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "content/data/GameData.h"
#include "content/data/GameTexts.h"
#include "content/scenes/ServicesBuilder.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceClock.h"
#include "engine/services/RemoteValuesLoader.h"
#include "engine/services/SandboxAdDisplay.h"
#include "engine/services/SandboxRemoteConfig.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "game/ads/AdsManager.h"

namespace {

// The ad-click limit across runs of the game: the clicks that reach it record the time and hide the
// banners; the following runs start no ad network until the clock hour has moved on by 24.
constexpr int64_t kClicksAt = 1'750'000'000 - 1'750'000'000 % 3600 + 1800;  // half past an hour, UTC

class AdsClickLimitTest : public ::testing::Test {
protected:
    AdsClickLimitTest() { Prefs::Close(); }
    ~AdsClickLimitTest() override {
        DeviceClock::Override(std::nullopt);
        Application::ResetToDefaults();
        Prefs::Close();
    }

    // One run of the game's services at the given time; the stored settings carry over between runs.
    struct Run {
        explicit Run(int64_t now) {
            Application::ResetToDefaults();
            DeviceClock::Override(now);
            ServicesSetup setup;
            setup.adsProfile = "fill";
            SandboxProfile profile;
            EXPECT_TRUE(ServicesBuilder::ReadProfile(setup, profile));
            profile.remoteConfig.values =
                RemoteValuesLoader::FromFile((GameData::DefaultFolder() / "remote_config.json").string())
                    .values;
            profile.remoteConfig.values["maxClickCounterAllowed"] = "2";
            profile.remoteConfig.file.clear();
            profile.remoteConfig.fetchSeconds = 0;
            Services::Current().UseProfile(profile);
            {
                Runtime::BuildScope scope(rt);
                ads = ServicesBuilder::BuildAdsManager(GameTexts{}, {});
            }
            // The start-up chain, until the ad network is up or refused for good (the values saved).
            for (int frame = 0; frame < 600 && !ads->isAdNetworkInitialized; ++frame) {
                rt.Step(1.0 / 30.0);
                // The remote values are read on a worker: its answer is in before the next frame, however
                // loaded the machine is.
                Services::Current().sandboxRemoteConfig().WaitForWorker();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            rt.RunFor(4.0, 30);  // the first requests and loads
        }
        Runtime rt;
        AdsManager* ads = nullptr;
    };
};

TEST_F(AdsClickLimitTest, ReachingTheLimitBlocksAdsUntilTheHourNumberHasMovedOnBy24) {
    {
        Run first(kClicksAt);
        ASSERT_TRUE(first.ads->isAdNetworkInitialized);
        first.ads->ShowLeftBanner();
        first.ads->ShowRightBanner();
        ASSERT_EQ(Services::AdDisplay().Banners().size(), 2u);
        EXPECT_TRUE(Services::AdDisplay().ClickBanner(AdPosition::TopLeft));
        EXPECT_FALSE(Prefs::HasKey("LastTime"));
        EXPECT_TRUE(Services::AdDisplay().ClickBanner(AdPosition::TopRight));  // the second: the limit
        EXPECT_EQ(Prefs::GetString("LastTime"), std::to_string(kClicksAt));
        EXPECT_TRUE(Services::AdDisplay().Banners().empty());
        EXPECT_FALSE(first.ads->wantsLeftBanner());
    }
    {
        // 09:55 the next day: 23 clock hours on, still blocked.
        Run blocked(kClicksAt + 23 * 3600 + 25 * 60);
        EXPECT_FALSE(blocked.ads->isAdNetworkInitialized);
        int calls = 0;
        blocked.ads->LoadAndShowInterstitial(
            false, 9, 4, [&] { ++calls; }, 0.1f);
        blocked.rt.RunFor(1.0, 30);
        EXPECT_EQ(calls, 1);  // the flow goes on, without an ad
        EXPECT_FALSE(Services::AdDisplay().FullScreen());
    }
    {
        // 10:05 the next day: the hour number has moved on by 24, ads are back.
        Run lifted(kClicksAt + 23 * 3600 + 35 * 60);
        EXPECT_TRUE(lifted.ads->isAdNetworkInitialized);
        EXPECT_EQ(Prefs::GetString("LastTime"), std::to_string(kClicksAt));  // kept, never removed
    }
}

}  // namespace
