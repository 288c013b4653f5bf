#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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
#include "engine/services/SandboxRemoteConfig.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "game/ads/AdsManager.h"

// The ads manager as the game builds it, on the shipped sandbox profile with a named profile laid over
// it, its start-up chain run through: a first launch (memory-only settings) at a pinned clock, the
// shipped remote values served at once (every ad place open, no pause between ads). Rewards are recorded as
// kind + number instead of paid.
class AdsSandboxGame {
public:
    // The full-screen ad the player sees now, if any.
    static std::optional<AdKind> FullScreenAd() {
        auto ad = Services::AdDisplay().FullScreen();
        return ad ? std::optional<AdKind>(ad->kind) : std::nullopt;
    }
    // The player leaves the game for another app and comes straight back.
    static void ComeBackToTheGame() {
        Services::Ads().AppStateChanged().Invoke(AppState::Background);
        Services::Ads().AppStateChanged().Invoke(AppState::Foreground);
    }

    explicit AdsSandboxGame(const std::string& adsProfile, const std::function<void()>& before = {},
                            const std::function<void(SandboxProfile&)>& tweak = {}) {
        Prefs::Close();  // memory only, empty: a first launch
        Application::ResetToDefaults();
        Application::SetOpenURLRecordOnly(true);
        DeviceClock::Override(1'750'000'000);
        if (before) before();
        ServicesSetup setup;
        setup.adsProfile = adsProfile;
        SandboxProfile profile;
        std::string error;
        EXPECT_TRUE(ServicesBuilder::ReadProfile(setup, profile, &error)) << error;
        // The shipped values, served at once from memory rather than from the watched file.
        profile.remoteConfig.values =
            RemoteValuesLoader::FromFile((GameData::DefaultFolder() / "remote_config.json").string()).values;
        // Every place may show its ad, with no pause between ads: these games try the machinery at each
        // place, not the shipped pacing (the ad pacing flow plays that).
        profile.remoteConfig.values["adLocations"] = "1_1_1_1_1_1_1_1_1_1_1_1_1_1";
        profile.remoteConfig.values["fullscreen_ad_min_interval"] = "0";
        profile.remoteConfig.file.clear();
        profile.remoteConfig.fetchSeconds = 0;
        profile.consent.formSeconds = 0.5;
        if (tweak) tweak(profile);
        Services::Current().UseProfile(profile);
        {
            Runtime::BuildScope scope(rt);
            ads = ServicesBuilder::BuildAdsManager(GameTexts{}, {});
        }
        for (const char* kind : {"Store", "Garage", "2xReward", "LevelCompleteTrial", "MainGame"})
            ads->rewardPayers[kind] = [this, kind](int number) {
                paid.push_back(std::string(kind) + std::to_string(number));
            };
        // The start-up chain: remote values (read on a worker), consent, the ad network.
        for (int frame = 0; frame < 600 && !ads->isAdNetworkInitialized; ++frame) {
            rt.Step(1.0 / 30.0);
            // The remote values are read on a worker: its answer is in before the next frame, however
            // loaded the machine is.
            Services::Current().sandboxRemoteConfig().WaitForWorker();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        rt.RunFor(1.0, 30);  // a moment in the game before the first ad place
    }
    ~AdsSandboxGame() {
        Time::timeScale = 1.0f;
        DeviceClock::Override(std::nullopt);
        Application::ResetToDefaults();
        Prefs::Close();
    }

    // Frames of 1/20 s until the condition holds, at most ten minutes of game time.
    bool RunUntil(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 12000; ++frame) {
            if (condition()) return true;
            if (Services::AdDisplay().FullScreen()) adSeen = true;
            rt.Step(0.05);
        }
        return condition();
    }
    bool Settled() {
        return !ads->interstitialBusy() && !Services::AdDisplay().FullScreen() && !ads->showingRewarded &&
               !ads->isInsideRewardedFetchAndCheck && !ads->NoAdAvailablePanel->activeSelf() &&
               !ads->LoadingAdPanel->activeSelf();
    }

    Runtime rt;
    AdsManager* ads = nullptr;
    std::vector<std::string> paid;
    bool adSeen = false;
};
