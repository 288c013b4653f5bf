#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/SandboxRemoteConfig.h"
#include "tests/engine/PrefsTestSupport.h"
#include "tests/engine/ServicesTestSupport.h"

namespace {

class ServicesRemoteConfigTest : public ServicesFixture {
protected:
    // A profile whose server values are the file values.json in a fresh folder.
    void UseValuesFile(const std::string& json) {
        WriteFileBytes(folder / "values.json", json);
        SandboxProfile p = PredictableProfile();
        p.remoteConfig.file = folder / "values.json";
        Use(p);
    }

    // Rewrites the file and moves its modification time on, so even a coarse clock sees the change.
    void Rewrite(const std::string& json) {
        const auto before = std::filesystem::last_write_time(folder / "values.json");
        WriteFileBytes(folder / "values.json", json);
        std::filesystem::last_write_time(folder / "values.json", before + std::chrono::seconds(2));
    }

    IRemoteConfig& config() { return Services::RemoteConfig(); }

    FetchStatus FetchAndActivate(double cacheExpiration = 0) {
        std::optional<FetchStatus> status;
        config().Fetch(cacheExpiration, [&](FetchStatus s) {
            status = s;
            if (s == FetchStatus::Success) config().Activate([](bool) {});
        });
        EXPECT_TRUE(RunUntil([&] { return status.has_value(); }));
        rt.RunFrames(2);  // the activation's completion
        services().sandboxRemoteConfig().WaitForWorker();
        rt.RunFrames(2);
        return status.value_or(FetchStatus::Pending);
    }

    TempFolder folder;
};

TEST_F(ServicesRemoteConfigTest, DefaultsStandUntilFetchedValuesAreActivated) {
    UseValuesFile(R"({"reward_retry_delay": 12.5, "show_rewarded_ad": "false", "store_name": "pub"})");
    bool defaultsSet = false;
    config().SetDefaults({{"reward_retry_delay", -1}, {"banner_retry_delay", -1}},
                         [&] { defaultsSet = true; });
    ASSERT_TRUE(RunUntil([&] { return defaultsSet; }));
    EXPECT_EQ(config().GetValue("reward_retry_delay").DoubleValue(), -1);
    EXPECT_EQ(config().GetValue("reward_retry_delay").Source(), ConfigValueSource::Default);
    EXPECT_EQ(config().LastFetchStatus(), FetchStatus::Pending);

    EXPECT_EQ(FetchAndActivate(), FetchStatus::Success);
    EXPECT_EQ(config().GetValue("reward_retry_delay").DoubleValue(), 12.5);
    EXPECT_EQ(config().GetValue("reward_retry_delay").Source(), ConfigValueSource::Remote);
    EXPECT_EQ(config().GetValue("banner_retry_delay").LongValue(), -1);  // no server value: the default
    EXPECT_EQ(config().GetValue("show_rewarded_ad").StringValue(), "false");
    EXPECT_FALSE(config().GetValue("show_rewarded_ad").BooleanValue());
    EXPECT_EQ(config().GetValue("missing").StringValue(), "");
    EXPECT_EQ(config().GetValue("missing").Source(), ConfigValueSource::Static);
    EXPECT_EQ(config().Keys(), (std::vector<std::string>{"banner_retry_delay", "reward_retry_delay",
                                                         "show_rewarded_ad", "store_name"}));
}

TEST_F(ServicesRemoteConfigTest, ValuesReadAsTheKindAskedFor) {
    struct Case {
        ConfigValue value;
        std::string text;
        bool boolean;
        double number;
        int64_t whole;
    };
    const Case cases[] = {
        {ConfigValue("true"), "true", true, 0, 0},    {ConfigValue("False"), "False", false, 0, 0},
        {ConfigValue("YES"), "YES", true, 0, 0},      {ConfigValue("1"), "1", true, 1, 1},
        {ConfigValue(""), "", false, 0, 0},           {ConfigValue(-1), "-1", false, -1, -1},
        {ConfigValue(2.5), "2.5", false, 2.5, 2},     {ConfigValue("1e3"), "1e3", false, 1000, 1000},
        {ConfigValue("12abc"), "12abc", false, 0, 0}, {ConfigValue(" 5"), " 5", false, 0, 0},
        {ConfigValue(true), "true", true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.StringValue(), c.text);
        EXPECT_EQ(c.value.BooleanValue(), c.boolean);
        EXPECT_EQ(c.value.DoubleValue(), c.number);
        EXPECT_EQ(c.value.LongValue(), c.whole);
    }
}

TEST_F(ServicesRemoteConfigTest, CompletionsArePostedToTheMainThreadNeverRunInsideTheCall) {
    UseValuesFile(R"({"a": "1"})");
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> threads;
    config().SetDefaults({}, [&] { threads.push_back(std::this_thread::get_id()); });
    config().Fetch(0, [&](FetchStatus) { threads.push_back(std::this_thread::get_id()); });
    config().Activate([&](bool) { threads.push_back(std::this_thread::get_id()); });
    EXPECT_TRUE(threads.empty());
    services().sandboxRemoteConfig().WaitForWorker();
    EXPECT_TRUE(threads.empty());  // done by the worker, waiting in the main-thread queue
    ASSERT_TRUE(RunUntil([&] { return threads.size() == 3; }));
    for (auto id : threads)
        EXPECT_EQ(id, mainThread);
}

TEST_F(ServicesRemoteConfigTest, AFetchWaitsItsLatencyInRealTime) {
    SandboxProfile p = PredictableProfile();
    p.remoteConfig.fetchSeconds = 1;
    Use(p);
    bool done = false;
    config().Fetch(0, [&](FetchStatus) { done = true; });
    rt.RunFor(0.9);
    services().sandboxRemoteConfig().WaitForWorker();
    rt.RunFrames(1);
    EXPECT_FALSE(done);
    EXPECT_EQ(config().LastFetchStatus(), FetchStatus::Pending);
    EXPECT_TRUE(RunUntil([&] { return done; }));
}

TEST_F(ServicesRemoteConfigTest, AFailingFetchKeepsTheValuesInForce) {
    UseValuesFile(R"({"store_name": "pub"})");
    ASSERT_EQ(FetchAndActivate(), FetchStatus::Success);
    std::filesystem::remove(folder / "values.json");
    EXPECT_EQ(FetchAndActivate(), FetchStatus::Failure);
    EXPECT_EQ(config().LastFetchStatus(), FetchStatus::Failure);
    EXPECT_EQ(config().GetValue("store_name").StringValue(), "pub");

    SandboxProfile p = PredictableProfile();
    p.remoteConfig.failFetch = true;
    Use(p);
    EXPECT_EQ(FetchAndActivate(), FetchStatus::Failure);
}

TEST_F(ServicesRemoteConfigTest, AFetchWithinTheCacheLifetimeDoesNotGoToTheServer) {
    UseValuesFile(R"({"store_name": "old"})");
    ASSERT_EQ(FetchAndActivate(), FetchStatus::Success);
    Rewrite(R"({"store_name": "new"})");
    EXPECT_EQ(FetchAndActivate(3600), FetchStatus::Success);
    EXPECT_EQ(config().GetValue("store_name").StringValue(), "old");
    EXPECT_EQ(services().sandboxRemoteConfig().sourceReads(), 1);
    EXPECT_EQ(FetchAndActivate(0), FetchStatus::Success);
    EXPECT_EQ(config().GetValue("store_name").StringValue(), "new");
}

TEST_F(ServicesRemoteConfigTest, AChangedFileSendsARealTimeUpdateWithTheChangedKeys) {
    UseValuesFile(R"({"show_mrec_ad": "true", "mrec_id": "m1", "store_name": "pub"})");
    ASSERT_EQ(FetchAndActivate(), FetchStatus::Success);
    std::vector<ConfigUpdate> updates;
    const auto id = config().AddConfigUpdateListener([&](const ConfigUpdate& u) { updates.push_back(u); });
    rt.RunFor(0.5);
    services().sandboxRemoteConfig().WaitForWorker();
    rt.RunFrames(1);
    EXPECT_TRUE(updates.empty());  // nothing changed since the listener came

    Rewrite(R"({"show_mrec_ad": "false", "mrec_id": "m1", "adLocations": "1_0"})");
    ASSERT_TRUE(RunUntil([&] { return !updates.empty(); }));
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_FALSE(updates[0].hasError());
    EXPECT_EQ(updates[0].updatedKeys,
              (std::vector<std::string>{"adLocations", "show_mrec_ad", "store_name"}));
    EXPECT_EQ(config().GetValue("show_mrec_ad").StringValue(), "true");  // fetched, not yet active
    bool activated = false;
    config().Activate([&](bool a) { activated = a; });
    ASSERT_TRUE(RunUntil([&] { return activated; }));
    EXPECT_EQ(config().GetValue("show_mrec_ad").StringValue(), "false");
    EXPECT_EQ(config().GetValue("store_name").Source(), ConfigValueSource::Static);

    config().RemoveConfigUpdateListener(id);
    Rewrite(R"({"show_mrec_ad": "true"})");
    rt.RunFor(1);
    services().sandboxRemoteConfig().WaitForWorker();
    rt.RunFrames(1);
    EXPECT_EQ(updates.size(), 1u);  // no listener, no watching
}

}  // namespace
