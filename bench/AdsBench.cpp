#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "content/data/GameData.h"
#include "content/data/GameTexts.h"
#include "content/scenes/ServicesBuilder.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/services/RemoteValuesLoader.h"
#include "engine/services/SandboxProfile.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "game/ads/AdsManager.h"

// One 60 fps frame of the ads manager and the sandbox services with every kind loaded and held (both
// banners and the medium rectangle on screen, an interstitial, a rewarded video and an app-open ad
// waiting), headless: what advertising adds to every frame of the game. Goal: 10 us or less.
static void BM_AdsManagerFrame(benchmark::State& state) {
    Prefs::Close();
    Application::ResetToDefaults();
    ServicesSetup setup;
    setup.adsProfile = "fill";
    SandboxProfile profile;
    ServicesBuilder::ReadProfile(setup, profile);
    profile.remoteConfig.values =
        RemoteValuesLoader::FromFile((GameData::DefaultFolder() / "remote_config.json").string()).values;
    profile.remoteConfig.file.clear();
    profile.remoteConfig.fetchSeconds = 0;
    Runtime runtime;
    Services::Current().UseProfile(profile);
    AdsManager* ads = nullptr;
    {
        Runtime::BuildScope scope(runtime);
        ads = ServicesBuilder::BuildAdsManager(GameTexts{}, {});
    }
    for (int frame = 0; frame < 600 && !ads->isAdNetworkInitialized; ++frame) {
        runtime.Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ads->ShowLeftBanner();
    ads->ShowRightBanner();
    ads->ShowMREC();
    ads->RequestRewardedAd();
    ads->RequestAppOpenAd();
    runtime.RunFor(5.0);
    const bool allLoaded = ads->isLeftBannerLoaded && ads->isRightBannerLoaded && ads->isMrecLoaded &&
                           ads->interstitial1 && ads->isRewardedAdLoaded && ads->isAppOpenAdLoaded;
    if (!allLoaded) state.SkipWithError("not every ad kind loaded");
    for (auto _ : state)
        runtime.Step(1.0 / 60.0);
    state.counters["banners"] = static_cast<double>(Services::AdDisplay().Banners().size());
    Prefs::Close();
    Application::ResetToDefaults();
}
BENCHMARK(BM_AdsManagerFrame)->Unit(benchmark::kMicrosecond);
