#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "content/data/GameTexts.h"
#include "content/scenes/ServicesBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/services/HttpTextFetcher.h"
#include "engine/services/SandboxProfile.h"
#include "engine/services/SandboxRemoteConfig.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RemoteConfigManager.h"
#include "tests/engine/LocalHttpServer.h"

namespace {

// The remote values over HTTP, from a server on this machine, while the game keeps running frames:
// good values are stored; any bad answer leaves the values an earlier run stored in force.
class RemoteConfigManagerHttpTest : public ::testing::Test {
protected:
    RemoteConfigManagerHttpTest() {
        Prefs::Close();
        Application::ResetToDefaults();
        http.server.Get("/good", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(
                R"({"adLocations": "1_1_0", "rewarded_id": "from-server", "reward_retry_delay": 7})",
                "application/json");
        });
        http.server.Get("/bad-ids", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"adLocations": "1_1_0", "rewarded_id": ")" + std::string(300000, 'x') +
                                R"(", "interstitial_1_id": "unit\n[error] ADSMANAGER: forged\u001b[2J"})",
                            "application/json");
        });
        http.server.Get("/error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server trouble", "text/plain");
        });
        http.server.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
                if (stop) return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return sink.write("{\"a\": \"", 7);
            });
        });
        http.server.Get("/invalid", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"adLocations": )", "application/json");
        });
        http.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(900));
            res.set_content(R"({"adLocations": "slow"})", "application/json");
        });
    }
    ~RemoteConfigManagerHttpTest() override {
        stop = true;
        Prefs::Close();
        Application::ResetToDefaults();
    }

    // Starts the game's services against the path, with the values of an earlier run stored, and runs
    // frames until the fetch has ended one way or the other; returns how many frames ran meanwhile.
    // `timeout` bounds connecting and each read: short where the answer is meant to fail, generous where
    // it must arrive, so a loaded machine cannot turn a good answer into a timeout.
    int64_t FetchFrom(const std::string& path, double timeout = 0.3) {
        Prefs::SetString("adLocations", "cached_1_1");
        Prefs::SetString("rewarded_id", "cached-id");
        Prefs::SetFloat("reward_retry_delay", 3);
        SandboxProfile p;
        p.remoteConfig.url = http.Url(path);
        p.remoteConfig.timeoutSeconds = timeout;
        p.remoteConfig.fetchSeconds = 0;
        Services::Current().UseProfile(p);
        {
            Runtime::BuildScope scope(rt);
            ads = ServicesBuilder::BuildAdsManager(GameTexts{}, {});
        }
        const int64_t before = Time::frameCount;
        for (int frame = 0; frame < 3000; ++frame) {
            if (Services::RemoteConfig().LastFetchStatus() != FetchStatus::Pending) break;
            rt.Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const int64_t frames = Time::frameCount - before;
        // A good answer is activated on the service's worker and saved in the frame after: wait for the
        // worker rather than for the clock, which a loaded machine runs past the worker.
        Services::Current().sandboxRemoteConfig().WaitForWorker();
        rt.RunFor(0.5);  // the activation and the save
        return frames;
    }

    LocalServer http;
    std::atomic<bool> stop{false};
    Runtime rt;
    AdsManager* ads = nullptr;
};

TEST_F(RemoteConfigManagerHttpTest, GoodValuesAreStoredAndReachTheManager) {
    FetchFrom("/good", 10.0);
    EXPECT_EQ(Services::RemoteConfig().LastFetchStatus(), FetchStatus::Success);
    EXPECT_EQ(Prefs::GetString("adLocations"), "1_1_0");
    EXPECT_EQ(Prefs::GetString("rewarded_id"), "from-server");
    EXPECT_EQ(Prefs::GetFloat("reward_retry_delay"), 7.0f);
    EXPECT_EQ(Prefs::GetFloat("banner_retry_delay"), -1.0f);  // not on the server: the registered default
    EXPECT_EQ(ads->rewarded_id, "from-server");
    ASSERT_TRUE(ads->noOfAdLocations);
    EXPECT_EQ(ads->noOfAdLocations->size(), 3u);
}

// An ad unit id that no network issues (too long, or holding line breaks and escapes) is refused; the
// stored one stays and the other values of the answer are taken.
TEST_F(RemoteConfigManagerHttpTest, RemoteAdUnitIdsThatAreNoIdsAreRefused) {
    Prefs::SetString("interstitial_1_id", "cached-interstitial");
    LogCapture log;
    FetchFrom("/bad-ids", 10.0);
    EXPECT_EQ(Services::RemoteConfig().LastFetchStatus(), FetchStatus::Success);
    EXPECT_EQ(Prefs::GetString("adLocations"), "1_1_0");
    EXPECT_EQ(Prefs::GetString("rewarded_id"), "cached-id");
    EXPECT_EQ(Prefs::GetString("interstitial_1_id"), "cached-interstitial");
    int refusals = 0;
    for (const LogLine& line : log.Lines()) {
        refusals += line.text.find("not an ad unit id; the stored value stays") != std::string::npos;
        EXPECT_LT(line.text.size(), 400u) << "a logged value is cut short";
    }
    EXPECT_EQ(refusals, 2);
}

TEST_F(RemoteConfigManagerHttpTest, ABadAnswerKeepsTheCachedValuesAndTheGameRunsMeanwhile) {
    for (const char* path : {"/error", "/endless", "/invalid", "/slow"}) {
        SCOPED_TRACE(path);
        const int64_t frames = FetchFrom(path);
        EXPECT_EQ(Services::RemoteConfig().LastFetchStatus(), FetchStatus::Failure);
        EXPECT_GT(frames, 2);  // the fetch happens beside the game, never in its frame
        EXPECT_EQ(Prefs::GetString("adLocations"), "cached_1_1");
        EXPECT_EQ(Prefs::GetString("rewarded_id"), "cached-id");
        EXPECT_EQ(Prefs::GetFloat("reward_retry_delay"), 3.0f);
        EXPECT_EQ(ads->rewarded_id, "cached-id");  // the manager works from the cached values
        Destroy(ads->gameObject());
        rt.Step(0.01);
    }
}

TEST(RemoteConfigHttpSafetyTest, PlainHttpIsTakenOnlyFromThisMachine) {
    for (const char* url : {"http://config.example.org/values.json", "http://127.evil.example/values",
                            "http://10.0.0.1/values"}) {
        SCOPED_TRACE(url);
        const HttpFetchResult r = HttpTextFetcher::Get(url, 0.2);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("plain http is accepted only from this machine"), std::string::npos)
            << r.error;
    }
    EXPECT_TRUE(HttpTextFetcher::IsLoopbackHost("127.0.0.1"));
    EXPECT_TRUE(HttpTextFetcher::IsLoopbackHost("[::1]"));
    EXPECT_TRUE(HttpTextFetcher::IsLoopbackHost("localhost"));
}

}  // namespace

namespace {

// A values file edited while the game runs: a real-time update rewrites every stored copy and the
// manager reloads its fields at once.
TEST(RemoteConfigManagerLiveUpdateTest, AnEditedValuesFileReachesTheStoreAndTheManager) {
    Prefs::Close();
    Application::ResetToDefaults();
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("hangar24_live_values_" + std::to_string(getpid()) + ".json");
    auto write = [&](const std::string& text) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    };
    write(R"({"adLocations": "1_1", "store_name": "h24"})");
    Runtime rt;
    SandboxProfile p;
    p.remoteConfig.file = file.string();
    p.remoteConfig.fetchSeconds = 0;
    p.remoteConfig.pollSeconds = 0.1;
    Services::Current().UseProfile(p);
    AdsManager* ads = nullptr;
    {
        Runtime::BuildScope scope(rt);
        ads = ServicesBuilder::BuildAdsManager(GameTexts{}, {});
    }
    auto runUntil = [&](const std::function<bool()>& condition) {
        for (int frame = 0; frame < 2500 && !condition(); ++frame) {
            rt.Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    };
    ASSERT_TRUE(runUntil([&] { return ads->adLocations == "1_1"; }));
    write(R"({"adLocations": "1_0_1", "store_name": "pub"})");
    ASSERT_TRUE(runUntil([&] { return ads->adLocations == "1_0_1"; }));
    EXPECT_EQ(Prefs::GetString("adLocations"), "1_0_1");
    EXPECT_EQ(ads->store_name, "pub");
    ASSERT_TRUE(ads->noOfAdLocations);
    EXPECT_EQ(ads->noOfAdLocations->at(1), "0");
    std::filesystem::remove(file);
    Prefs::Close();
}

}  // namespace
