/*
 * Checks the sandbox analytics service: the delayed answer of the dependency check, the event file
 * and the behaviour when no file can be written. Events go in through Services::Analytics(), and
 * the tests read them back from the sandbox's in-memory list and from analytics_events.jsonl in
 * the data folder. The data folder has to be set before an event is logged for the event to be
 * looked for in the file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"
#include "engine/services/SandboxAnalytics.h"
#include "tests/engine/PrefsTestSupport.h"
#include "tests/engine/ServicesTestSupport.h"

namespace {

class ServicesAnalyticsTest : public ServicesFixture {
protected:
    // The clock override is static and would otherwise carry its fixed time into later tests.
    ~ServicesAnalyticsTest() override { DeviceClock::Override(std::nullopt); }
    TempFolder folder;
};

TEST_F(ServicesAnalyticsTest, TheDependencyCheckAnswersTheProfileStatusOnALaterFrame) {
    for (DependencyStatus status :
         {DependencyStatus::Available, DependencyStatus::UnavailableUpdateRequired}) {
        SCOPED_TRACE(DependencyStatusName(status));
        SandboxProfile p = PredictableProfile();
        p.analytics.dependencyStatus = status;
        Use(p);
        std::optional<DependencyStatus> answer;
        Services::Analytics().CheckAndFixDependencies([&](DependencyStatus s) { answer = s; });
        // The callback must not fire inside the call itself; the answer arrives only once RunUntil
        // lets frames pass.
        EXPECT_FALSE(answer);
        ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, status);
    }
}

TEST_F(ServicesAnalyticsTest, EventsAreWrittenAsOneJsonObjectPerLineInTheDataFolder) {
    DeviceClock::Override(1700000000);
    services().SetDataFolder(folder / "data");
    Services::Analytics().LogEvent("LevelProgression", "LevelStarted", "LevelNo 3");
    // Mixes text, integer and floating-point values, and puts quotes, a tab and a line break into
    // one entry. An unescaped line break would split the event over two lines of the file.
    Services::Analytics().LogEvent("Checkpoint_Collected",
                                   {{"Checkpoint_no==2", std::string("LevelNo 3")},
                                    {"count", int64_t{4}},
                                    {"speed", 12.5},
                                    {"quote \"and\" tab\t", std::string("line\nbreak")}});
    Services::Analytics().LogEvent("AppOpened");

    // Read while the service is still running, so each event must have reached the file by the
    // time LogEvent returns.
    std::ifstream in(folder / "data/analytics_events.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(
        lines[0],
        nlohmann::json::parse(
            R"({"time":1700000000,"name":"LevelProgression","parameters":{"LevelStarted":"LevelNo 3"}})"));
    EXPECT_EQ(lines[1]["parameters"]["count"], 4);
    EXPECT_EQ(lines[1]["parameters"]["speed"], 12.5);
    EXPECT_EQ(lines[1]["parameters"]["quote \"and\" tab\t"], "line\nbreak");
    // An event without parameters still carries an empty object; a missing field would read as
    // null and not compare equal.
    EXPECT_EQ(lines[2]["parameters"], nlohmann::json::object());
    EXPECT_EQ(services().sandboxAnalytics().Events().size(), 3u);
}

TEST_F(ServicesAnalyticsTest, WithoutADataFolderEventsStayInMemoryAndAnUnwritableFolderIsSaidOnce) {
    Services::Analytics().LogEvent("InMemory");
    EXPECT_EQ(services().sandboxAnalytics().filePath(), "");
    EXPECT_EQ(services().sandboxAnalytics().Events().size(), 1u);

    // A regular file takes the folder's place, so no file can be created beneath it, whatever
    // rights the test runs with.
    WriteFileBytes(folder / "blocker", "a file where the folder should be");
    services().SetDataFolder(folder / "blocker");
    LogCapture log;
    Services::Analytics().LogEvent("One");
    Services::Analytics().LogEvent("Two");
    int complaints = 0;
    for (const auto& line : log.Lines())
        complaints += line.level == LogLevel::Error && line.text.find("analytics") != std::string::npos;
    EXPECT_EQ(complaints, 1);
    // InMemory, One and Two are all kept: neither changing the folder nor the failed writes drop
    // events from memory.
    EXPECT_EQ(services().sandboxAnalytics().Events().size(), 3u);
}

}  // namespace
