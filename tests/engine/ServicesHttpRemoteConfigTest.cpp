#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/HttpTextFetcher.h"
#include "engine/services/HttpUrl.h"
#include "engine/services/SandboxRemoteConfig.h"
#include "tests/engine/ServicesTestSupport.h"

#ifdef H24_HAVE_HTTPLIB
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
        {"/missing", "answered HTTP 404", 5},  {"/to-https", "from http to https", 5},
        {"/loop", "more than 3 redirects", 5}, {"/broken", "not valid JSON", 5},
        {"/huge", "larger than", 5},           {"/slow", "no answer", 0.3},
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

#endif

}  // namespace
