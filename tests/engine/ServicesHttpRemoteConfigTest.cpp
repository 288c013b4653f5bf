#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/OutsideWork.h"
#include "engine/services/HttpTextFetcher.h"
#include "engine/services/HttpUrl.h"
#include "engine/services/SandboxRemoteConfig.h"
#include "tests/engine/ServicesTestSupport.h"

#ifdef H24_HAVE_HTTPLIB
#include <atomic>
#include <chrono>
#include <thread>

#include "tests/engine/LocalHttpServer.h"
#endif

namespace {

TEST(ServicesHttpUrlTest, OnlyPlainHttpAndHttpsAddressesAreTaken) {
    struct Case {
        const char* text;
        bool ok;
        const char* origin;
        const char* target;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/values.json", true, "http://127.0.0.1:8080", "/values.json"},
        {"HTTPS://config.example.org", true, "https://config.example.org:443", "/"},
        {"http://[::1]:9000/v?x=1#part", true, "http://[::1]:9000", "/v?x=1"},
        {"http://host?x=1", true, "http://host:80", "/?x=1"},
        {"ftp://host/values.json", false, "", ""},
        {"file:///etc/passwd", false, "", ""},
        {"http://user:secret@host/", false, "", ""},
        {"http://host:0/", false, "", ""},
        {"http://host:99999/", false, "", ""},
        {"http://host:/", false, "", ""},
        {"http:///path", false, "", ""},
        {"http://host/a b", false, "", ""},
        {"values.json", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        auto url = HttpUrl::Parse(c.text, &why);
        ASSERT_EQ(url.has_value(), c.ok) << why;
        if (url) {
            EXPECT_EQ(url->Origin(), c.origin);
            EXPECT_EQ(url->target, c.target);
        } else {
            EXPECT_FALSE(why.empty());
        }
    }
}

#ifndef H24_HAVE_HTTPLIB

TEST(ServicesHttpRemoteConfigTest, WithoutAnHttpClientAUrlSourceFailsWithAClearReason) {
    const HttpFetchResult r = HttpTextFetcher::Get("http://127.0.0.1:9/values.json", 0.5);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("no HTTP client"), std::string::npos);
}

#else

class ServicesHttpRemoteConfigTest : public ServicesFixture {
protected:
    ServicesHttpRemoteConfigTest() {
        http.server.Get("/values", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"show_rewarded_ad": "true", "reward_retry_delay": 7})", "application/json");
        });
        http.server.Get("/moved",
                        [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/values"); });
        http.server.Get("/to-https", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("https://127.0.0.1:1/values");
        });
        http.server.Get("/to-elsewhere", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://10.0.0.1/values");
        });
        http.server.Get("/loop",
                        [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        http.server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"show_rewarded_ad\": ", "application/json");
        });
        http.server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(2 << 20, ' '), "application/json");
        });
        http.server.Get("/late", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            res.set_content(R"({"reward_retry_delay": 9})", "application/json");
        });
        http.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1200));
            res.set_content("{}", "application/json");
        });
    }

    FetchStatus FetchFrom(const std::string& path, double timeout = 5) {
        SandboxProfile p = PredictableProfile();
        p.remoteConfig.url = http.Url(path);
        p.remoteConfig.timeoutSeconds = timeout;
        Use(p);
        std::optional<FetchStatus> status;
        Services::RemoteConfig().Fetch(0, [&](FetchStatus s) {
            status = s;
            Services::RemoteConfig().Activate([](bool) {});
        });
        EXPECT_TRUE(RunUntil([&] { return status.has_value(); }));
        services().sandboxRemoteConfig().WaitForWorker();
        rt.RunFrames(2);
        return status.value_or(FetchStatus::Pending);
    }

    LocalServer http;
};

TEST_F(ServicesHttpRemoteConfigTest, ValuesAreFetchedOverHttpAndSameSchemeRedirectsAreFollowed) {
    for (const char* path : {"/values", "/moved"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(FetchFrom(path), FetchStatus::Success);
        EXPECT_EQ(Services::RemoteConfig().GetValue("reward_retry_delay").DoubleValue(), 7);
        EXPECT_TRUE(Services::RemoteConfig().GetValue("show_rewarded_ad").BooleanValue());
    }
}

TEST_F(ServicesHttpRemoteConfigTest, AnAnswerLandsOnTheSameFrameHoweverLongTheServerTakes) {
    // A stepped run holds its frame for the fetch: a slow server and a quick one give the same run.
    for (const char* path : {"/values", "/late"}) {
        SCOPED_TRACE(path);
        SandboxProfile p = PredictableProfile();
        p.remoteConfig.url = http.Url(path);
        Use(p);
        std::optional<FetchStatus> status;
        int frames = 0;
        Services::RemoteConfig().Fetch(0, [&](FetchStatus s) { status = s; });
        while (!status && frames < 10) {
            rt.Step(1.0 / 60.0);
            ++frames;
        }
        EXPECT_EQ(status, FetchStatus::Success);
        EXPECT_EQ(frames, 2) << "the fetch goes out on the next frame and its answer lands on the one after";
    }
}

TEST_F(ServicesHttpRemoteConfigTest, BadAnswersFailTheFetchWithAReasonAndKeepTheValues) {
    // Only the slow answer is timed out: the others must fail for their own reason however loaded the
    // machine is, so they keep a bound the server always answers within.
    struct Case {
        const char* path;
        const char* reason;
        double timeout;
    };
    const Case cases[] = {
        {"/missing", "answered HTTP 404", 5},
        {"/to-https", "from http to https", 5},
        {"/loop", "more than 3 redirects", 5},
        {"/broken", "not valid JSON", 5},
        {"/huge", "larger than", 5},
        {"/slow", "no answer within 0.3 s", 0.3},
        {"/to-elsewhere", "plain http is accepted only from this machine", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_EQ(FetchFrom(c.path, c.timeout), FetchStatus::Failure);
        EXPECT_EQ(Services::RemoteConfig().GetValue("reward_retry_delay").StringValue(), "");
        bool said = false;
        for (const auto& line : log.Lines())
            said = said || (line.level == LogLevel::Error && line.text.find(c.reason) != std::string::npos);
        EXPECT_TRUE(said) << "no error line mentions '" << c.reason << "'";
    }
}

// Whatever the server does, one fetch ends by its deadline, and a service that goes away (the game
// quitting) stops its fetch rather than waiting for it: the server sees the client hang up.
TEST_F(ServicesHttpRemoteConfigTest, AFetchEndsByItsDeadlineAndIsStoppedWhenTheServiceGoes) {
    auto hangUpSeen = [](const TricklingServer& server) {
        for (int i = 0; i < 500 && !server.hungUp(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return server.hungUp();
    };
    {
        SCOPED_TRACE("headers sent a line at a time");
        TricklingServer server;
        const HttpFetchResult r = HttpTextFetcher::Get(server.Url("/values"), 0.3);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("no answer within 0.3 s"), std::string::npos) << r.error;
        EXPECT_TRUE(hangUpSeen(server));
    }
    {
        SCOPED_TRACE("the service goes while its fetch waits");
        // At a window's pace: a stepped run would hold its next frame for the fetch instead.
        OutsideWork::SetHolding(false);
        TricklingServer server;
        SandboxProfile p = PredictableProfile();
        p.remoteConfig.url = server.Url("/values");
        p.remoteConfig.timeoutSeconds = 120;
        Use(p);
        Services::RemoteConfig().Fetch(0, [](FetchStatus) {});
        ASSERT_TRUE(RunUntil([&] { return server.accepted(); }));
        Use(PredictableProfile());  // the old service is destroyed here
        EXPECT_TRUE(hangUpSeen(server)) << "the fetch was waited for, not stopped";
    }
}

// An address is polled as a file is: a value changed on the server reaches the game as a real-time update.
TEST_F(ServicesHttpRemoteConfigTest, AnAddressIsPolledAndAChangeSendsAnUpdate) {
    auto delay = std::make_shared<std::atomic<int> >(7);  // the server may answer after this test's body
    http.server.Get("/live", [delay](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"reward_retry_delay\": " + std::to_string(delay->load()) + "}",
                        "application/json");
    });
    SandboxProfile p = PredictableProfile();
    p.remoteConfig.url = http.Url("/live");
    Use(p);
    std::optional<FetchStatus> status;
    Services::RemoteConfig().Fetch(0, [&](FetchStatus s) {
        status = s;
        Services::RemoteConfig().Activate([](bool) {});
    });
    ASSERT_TRUE(RunUntil([&] { return status.has_value(); }));
    ASSERT_TRUE(
        RunUntil([&] { return Services::RemoteConfig().GetValue("reward_retry_delay").DoubleValue() == 7; }));
    // From here on, only a change on the server is an update.
    std::vector<std::string> updated;
    Services::RemoteConfig().AddConfigUpdateListener([&](const ConfigUpdate& update) {
        for (const std::string& key : update.updatedKeys)
            updated.push_back(key);
        Services::RemoteConfig().Activate([](bool) {});
    });
    *delay = 9;
    ASSERT_TRUE(
        RunUntil([&] { return Services::RemoteConfig().GetValue("reward_retry_delay").DoubleValue() == 9; }));
    EXPECT_EQ(updated, std::vector<std::string>{"reward_retry_delay"});
    Use(PredictableProfile());  // no more polls
}

#endif

}  // namespace
