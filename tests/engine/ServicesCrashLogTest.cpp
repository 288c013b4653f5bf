#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"
#include "engine/services/SandboxCrashLog.h"
#include "tests/engine/PrefsTestSupport.h"
#include "tests/engine/ServicesTestSupport.h"

namespace {

class ServicesCrashLogTest : public ServicesFixture {
protected:
    void UseCapacity(int breadcrumbs) {
        SandboxProfile p = PredictableProfile();
        p.crashLog.breadcrumbs = breadcrumbs;
        Use(p);
    }
};

TEST_F(ServicesCrashLogTest, TheRingKeepsTheLastLinesOldestFirst) {
    struct Case {
        int capacity;
        int lines;
    };
    for (Case c : {Case{1, 3}, Case{4, 3}, Case{4, 4}, Case{4, 11}}) {
        SCOPED_TRACE(std::to_string(c.capacity) + " kept of " + std::to_string(c.lines));
        UseCapacity(c.capacity);
        for (int i = 0; i < c.lines; ++i)
            Services::CrashLog().Log("line " + std::to_string(i));
        std::vector<std::string> expected;
        for (int i = std::max(0, c.lines - c.capacity); i < c.lines; ++i)
            expected.push_back("line " + std::to_string(i));
        EXPECT_EQ(Services::CrashLog().Breadcrumbs(), expected);
    }
}

TEST_F(ServicesCrashLogTest, ErrorLinesOfTheLogAndTheErrorBoundaryBecomeBreadcrumbsOthersDoNot) {
    Log::Warning("test", "a warning stays out");
    Log::Error("test", "an error goes in");
    ErrorBoundary::Run("Plane.Update on 'Jet'", [] { throw std::runtime_error("no fuel tank"); });
    Services::CrashLog().Log("a breadcrumb");
    EXPECT_EQ(Services::CrashLog().Breadcrumbs(),
              (std::vector<std::string>{"an error goes in", "Plane.Update on 'Jet': no fuel tank",
                                        "a breadcrumb"}));
}

TEST_F(ServicesCrashLogTest, OnlyTheCurrentCrashLogListensAfterAProfileSwap) {
    UseCapacity(8);
    UseCapacity(8);
    Log::Error("test", "once");
    EXPECT_EQ(Services::CrashLog().Breadcrumbs(), std::vector<std::string>{"once"});
}

TEST_F(ServicesCrashLogTest, TheFileInTheDataFolderGetsEveryEntry) {
    TempFolder folder;
    services().SetDataFolder(folder.path());
    Services::CrashLog().Log("ERROR: APPOPEN AD REFERENCE IS NOT GIVEN");
    Log::Error("core", "LevelManager.Start on 'Level 3': missing reference");
    Services::CrashLog().SetReportUncaughtExceptionsAsFatal(true);
    EXPECT_TRUE(Services::CrashLog().ReportsUncaughtExceptionsAsFatal());
    const std::string text = ReadFileBytes(folder / "crash_log.txt");
    EXPECT_NE(text.find("\tbreadcrumb\tERROR: APPOPEN AD REFERENCE IS NOT GIVEN\n"), std::string::npos);
    EXPECT_NE(text.find("\tcore\tLevelManager.Start on 'Level 3': missing reference\n"), std::string::npos);
}

}  // namespace
